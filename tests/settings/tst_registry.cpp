// The registry's rules over the settings store: key texts, roots, reads, writes, damage.
#include "settings/Registry.h"

#include "common/Files.h"
#include "common/HostileFiles.h"
#include "common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The root comes before the first backslash and the sub-key after it. In the file the sub-key
// becomes one section name with each backslash written as _5C, so Software\Zolm\Vamby-Zirud is the
// section Software_5CZolm_5CVamby-Zirud.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zolm\\Vamby-Zirud");
// A root has a file of its own in the store's folder, named after the root, so a test can plant a
// store or look at one without going through the registry.
const QString kMachineFile = QStringLiteral("HKEY_LOCAL_MACHINE.ini");

// Gives the raw bytes, with no decoding, so comparisons hold to the byte. A file that cannot be
// opened gives the same empty result as an empty file, so a check that a file is gone needs
// QFile::exists instead.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Values, then the zeros that a crash leaves of a file's last blocks: no text at all.
const QByteArray kDamaged =
    QByteArray("[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=/home/mira/tile.bmp\n") +
    QByteArray(64, '\0');

}  // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the test of
// the same name, and init and cleanup run around each row, not just around each test. No row
// therefore sees what another one stored. Most tests write through registry_ and then judge the
// result through nextRun, the raw file, or both.
class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findRootMapsTheSevenNamesExactly_data();
    void findRootMapsTheSevenNamesExactly();
    void splitKeyChecksTheFormAndSplitsAtTheFirstBackslash_data();
    void splitKeyChecksTheFormAndSplitsAtTheFirstBackslash();
    void badlyFormedKeysShowTheMessageAndTouchNothing_data();
    void badlyFormedKeysShowTheMessageAndTouchNothing();
    void unknownRootIsASilentNoOp();
    void readValueFollowsTheStoreRules_data();
    void readValueFollowsTheStoreRules();
    void writeValueStoresOnlyUnderAKeyThatExists();
    void makeKeyCreatesTheKeysAboveIt();
    void keysAndValuesKeepTheirExactTexts_data();
    void keysAndValuesKeepTheirExactTexts();
    void slashesAndBackslashesNeverMeet();
    void emptyKeysAndValuesOutliveTheRegistry();
    void valueExistsTellsAMissingValueFromAStoredError();
    void handWrittenValuesReadAsWritten_data();
    void handWrittenValuesReadAsWritten();
    void writeLeavesEveryOtherLineAsItStands();
    void damagedStoreIsSetAsideAndReadAsEmpty();
    void secondDamagedStoreKeepsTheFirstOneAside();
    void storeThatCannotBeReadStaysWhereItIsAndIsNeverWritten_data();
    void storeThatCannotBeReadStaysWhereItIsAndIsNeverWritten();
    void storeTooLargeToBeTheGamesIsSetAside();
    void manyReadsParseTheFileOnceUntilItChanges();
    void writeKeepsWhatAnotherCopyWroteMeanwhile();
    void writeKeepsWhatWasAddedByHand();
    void batchWritesItsValuesOnceAtItsEnd();

private:
    // The store as the next run of the game finds it: the files copied to a folder of their
    // own, so that Qt parses them afresh instead of answering from its cache.
    Registry& nextRun();

    // The registries refer to the message box and work in the folders, so they must go before
    // them. The order of these members alone would not give that, as messages_ would be destroyed
    // before next_; cleanup does it by hand.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QTemporaryDir> nextFolder_;
    std::unique_ptr<Registry> next_;
    std::unique_ptr<ScriptedMessageBox> messages_;
    std::unique_ptr<Registry> registry_;
};

// The registry gets the message box by reference and reports badly formed keys to it, so the box
// must exist first. A failed check here makes Qt Test skip the test's body.
void TestRegistry::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    messages_ = std::make_unique<ScriptedMessageBox>();
    registry_ = std::make_unique<Registry>(folder_->path(), *messages_);
}

// Registries go first, while their message box and folders still exist. Resetting a QTemporaryDir
// deletes its folder from the disk, so nothing is left for the next row.
void TestRegistry::cleanup() {
    next_.reset();
    nextFolder_.reset();
    registry_.reset();
    messages_.reset();
    folder_.reset();
}

// The copy takes what is on the disk at the moment of the call, so values of a batch still open
// are not in it. The returned registry shares messages_ with the first one and lives until the
// next call or cleanup; a test that wants a second look at the same copy uses next_ instead of
// calling again.
Registry& TestRegistry::nextRun() {
    nextFolder_ = std::make_unique<QTemporaryDir>();
    const QDir from(folder_->path());
    for (const QString& name : from.entryList(QDir::Files)) {
        QFile::copy(from.filePath(name), nextFolder_->filePath(name));
    }
    // Replaces the registry of an earlier call, whose folder has already been deleted above; a
    // reference kept from that call is dangling from here on.
    next_ = std::make_unique<Registry>(nextFolder_->path(), *messages_);
    return *next_;
}

// Names must match to the letter: a different case, a missing letter or one trailing space gives
// 0, which stands for no root.
void TestRegistry::findRootMapsTheSevenNamesExactly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("handle");
    QTest::newRow("classes root") << "HKEY_CLASSES_ROOT" << 0x80000000u;
    QTest::newRow("current user") << "HKEY_CURRENT_USER" << 0x80000001u;
    QTest::newRow("local machine") << "HKEY_LOCAL_MACHINE" << 0x80000002u;
    QTest::newRow("users") << "HKEY_USERS" << 0x80000003u;
    QTest::newRow("performance data") << "HKEY_PERFORMANCE_DATA" << 0x80000004u;
    QTest::newRow("current config") << "HKEY_CURRENT_CONFIG" << 0x80000005u;
    QTest::newRow("dyn data") << "HKEY_DYN_DATA" << 0x80000006u;
    QTest::newRow("lower case") << "hkey_local_machine" << 0u;
    QTest::newRow("mixed case") << "HKEY_Local_Machine" << 0u;
    QTest::newRow("misspelt") << "HKEY_LOCAL_MACHIN" << 0u;
    QTest::newRow("trailing space") << "HKEY_LOCAL_MACHINE " << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void TestRegistry::findRootMapsTheSevenNamesExactly() {
    QFETCH(QString, name);
    QFETCH(quint32, handle);
    QCOMPARE(Registry::FindRoot(name), handle);
}

// The subKey column is what the key text holds after the call, as SplitKey changes it in place.
// Three outcomes are told apart: a known root, an unknown root that is still split but gives 0
// silently, and a bad form that leaves the text whole, gives 0 and shows the message.
void TestRegistry::splitKeyChecksTheFormAndSplitsAtTheFirstBackslash_data() {
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("subKey");
    QTest::addColumn<quint32>("root");
    QTest::addColumn<bool>("message");
    // The cut is at the first backslash alone: the root's name and that backslash go, and the two
    // later backslashes stay in Software\Zolm\Vamby-Zirud.
    QTest::newRow("full key") << kKey << "Software\\Zolm\\Vamby-Zirud" << 0x80000002u << false;
    QTest::newRow("root alone") << "HKEY_LOCAL_MACHINE"
                                << "" << 0x80000002u << false;
    QTest::newRow("other root") << "HKEY_CURRENT_USER\\Software"
                                << "Software" << 0x80000001u << false;
    // A misspelt root still passes the check of the form, so the text is split and no message
    // appears; only the lookup of the root fails. Compare the lower-case prefix below, which fails
    // the form itself.
    QTest::newRow("misspelt root") << "HKEY_LOCAL_MACHIN\\Software"
                                   << "Software" << 0u << false;
    QTest::newRow("root partly lower case") << "HKEY_Local_Machine\\Software"
                                            << "Software" << 0u << false;
    QTest::newRow("trailing backslash") << "HKEY_LOCAL_MACHINE\\"
                                        << "HKEY_LOCAL_MACHINE\\" << 0u << true;
    QTest::newRow("lower-case prefix") << "hkey_local_machine\\Software"
                                       << "hkey_local_machine\\Software" << 0u << true;
    QTest::newRow("empty") << ""
                           << "" << 0u << true;
}

void TestRegistry::splitKeyChecksTheFormAndSplitsAtTheFirstBackslash() {
    QFETCH(QString, keyText);
    QFETCH(QString, subKey);
    QFETCH(quint32, root);
    QFETCH(bool, message);
    // A start value that no row expects, so a SplitKey that left the handle untouched would fail
    // even the rows that expect 0.
    quint32 found = 12345;
    registry_->SplitKey(keyText, found);
    QCOMPARE(keyText, subKey);
    QCOMPARE(found, root);
    QCOMPARE(messages_->asked.size(), message ? 1 : 0);
}

void TestRegistry::badlyFormedKeysShowTheMessageAndTouchNothing_data() {
    QTest::addColumn<QString>("keyText");
    QTest::newRow("trailing backslash") << "HKEY_LOCAL_MACHINE\\";
    QTest::newRow("lower-case prefix") << "hkey_local_machine\\Software\\Zolm\\Vamby-Zirud";
    QTest::newRow("no prefix") << "Software\\Zolm";
}

// Making, writing and reading each check the key on their own, so one bad key gives three
// messages. The read gives an empty text here, not kError, which is kept for a well-formed key or
// value that is missing.
void TestRegistry::badlyFormedKeysShowTheMessageAndTouchNothing() {
    QFETCH(QString, keyText);
    registry_->MakeKey(keyText);
    registry_->WriteValue(keyText, QStringLiteral("img1"), QStringLiteral("x"));
    const QString read = registry_->ReadValue(keyText, QStringLiteral("img1"));

    QVERIFY(read.isEmpty());
    QCOMPARE(messages_->asked.size(), 3);
    // Whole requests are compared, so the text, the title and the buttons must all match. The key
    // appears in the message as the caller gave it, not cut at a backslash.
    MessageRequest expected;
    expected.text = QStringLiteral("Incorrect Format:\n\n") + keyText;
    expected.title = QStringLiteral("Vamby-Zirud");
    expected.buttons = MessageButtons::Ok;
    for (const MessageRequest& asked : messages_->asked) {
        QCOMPARE(asked, expected);
    }
    // A bad key must not leave even an empty store file behind.
    QVERIFY(QDir(folder_->path()).isEmpty());
}

// The key is well formed but its root has the wrong case. All three calls then do nothing and show
// nothing, and the read gives an empty text, which callers must tell apart from kError.
void TestRegistry::unknownRootIsASilentNoOp() {
    const QString key = QStringLiteral("HKEY_Local_Machine\\Software\\Zolm\\Vamby-Zirud");
    registry_->MakeKey(key);
    registry_->WriteValue(key, QStringLiteral("img1"), QStringLiteral("x"));
    const QString read = registry_->ReadValue(key, QStringLiteral("img1"));

    QVERIFY(read.isEmpty());
    QVERIFY(read != Registry::kError);
    QVERIFY(messages_->asked.isEmpty());
    QVERIFY(QDir(folder_->path()).isEmpty());
}

// Each row makes at most one key and stores at most one value, then reads, perhaps from another
// key. The expected texts show what the store changes on the way: leading spaces go, trailing ones
// stay, and texts that are too long read as kError.
void TestRegistry::readValueFollowsTheStoreRules_data() {
    QTest::addColumn<QString>("madeKey");  // empty: no key made
    QTest::addColumn<QString>("stored");   // null: no value written
    QTest::addColumn<QString>("readKey");
    QTest::addColumn<QString>("expected");

    // A default QString is null, while the literal "" in a row becomes an empty text that is not
    // null. This is what keeps the row without a value apart from the row that stores an empty
    // one.
    const QString none;
    const QString error = Registry::kError;
    QTest::newRow("stored text") << kKey << "C:\\tiles\\a.bmp" << kKey << "C:\\tiles\\a.bmp";
    QTest::newRow("missing value") << kKey << none << kKey << error;
    QTest::newRow("missing key") << none << none << kKey << error;
    QTest::newRow("sibling of the made key")
        << kKey << none << "HKEY_LOCAL_MACHINE\\Software\\Zolm\\Other" << error;
    // Spaces are dropped from the front only, so two spaces, ab and a space come back as ab and a
    // space, and a text of nothing but spaces comes back empty. A tab is not counted as a space.
    QTest::newRow("leading spaces lost, trailing kept") << kKey << "  ab " << kKey << "ab ";
    QTest::newRow("only spaces") << kKey << "   " << kKey << "";
    QTest::newRow("tab is no space") << kKey << "\tab" << kKey << "\tab";
    QTest::newRow("empty text") << kKey << "" << kKey << "";
    // The longest text that can be read back has 254 bytes; one more gives kError instead of a
    // shortened text.
    QTest::newRow("254 characters") << kKey << QString(254, 'x') << kKey << QString(254, 'x');
    QTest::newRow("255 characters") << kKey << QString(255, 'x') << kKey << error;
    QTest::newRow("256 characters") << kKey << QString(256, 'x') << kKey << error;
    // The limit counts UTF-8 bytes, not characters: é takes two, so 127 of them make 254 bytes and
    // still fit, while 128 make 256 and do not.
    QTest::newRow("254 bytes of two-byte letters")
        << kKey << QString(127, QChar(0xe9)) << kKey << QString(127, QChar(0xe9));
    QTest::newRow("256 bytes of two-byte letters")
        << kKey << QString(128, QChar(0xe9)) << kKey << error;
    QTest::newRow("the text Error") << kKey << "Error" << kKey << "Error";
    // A root without a sub-key can hold values too.
    QTest::newRow("root key itself") << "HKEY_CURRENT_USER"
                                     << "at the root"
                                     << "HKEY_CURRENT_USER"
                                     << "at the root";
    QTest::newRow("same sub-key under another root")
        << kKey << "machine"
        << "HKEY_CURRENT_USER\\Software\\Zolm\\Vamby-Zirud" << error;
}

void TestRegistry::readValueFollowsTheStoreRules() {
    QFETCH(QString, madeKey);
    QFETCH(QString, stored);
    QFETCH(QString, readKey);
    QFETCH(QString, expected);
    const QString name = QStringLiteral("img1");
    const QString writeKey = madeKey.isEmpty() ? kKey : madeKey;
    if (!madeKey.isEmpty()) {
        registry_->MakeKey(madeKey);
    }
    // Tests for null and not for empty, or the rows with an empty text would never write it and
    // would read kError.
    if (!stored.isNull()) {
        registry_->WriteValue(writeKey, name, stored);
    }
    QCOMPARE(registry_->ReadValue(readKey, name), expected);
    // Missing keys, missing values and texts that are too long are ordinary answers, reported by
    // the return value alone.
    QVERIFY(messages_->asked.isEmpty());
}

// A write never creates its key. Without MakeKey the value is dropped silently and the file is not
// even created, so callers must make the key first; the same write succeeds once the key exists.
void TestRegistry::writeValueStoresOnlyUnderAKeyThatExists() {
    const QString name = QStringLiteral("pic2");
    registry_->WriteValue(kKey, name, QStringLiteral("True"));
    QCOMPARE(registry_->ReadValue(kKey, name), Registry::kError);
    QVERIFY(!QFile::exists(folder_->filePath(kMachineFile)));

    registry_->MakeKey(kKey);
    registry_->WriteValue(kKey, name, QStringLiteral("True"));
    QCOMPARE(registry_->ReadValue(kKey, name), QStringLiteral("True"));
    QVERIFY(QFile::exists(folder_->filePath(kMachineFile)));
}

// One MakeKey for Software\Zolm\Vamby-Zirud also makes Software\Zolm, so a value can be written
// there without another call.
void TestRegistry::makeKeyCreatesTheKeysAboveIt() {
    registry_->MakeKey(kKey);
    const QString above = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zolm");
    registry_->WriteValue(above, QStringLiteral("v"), QStringLiteral("above"));
    QCOMPARE(registry_->ReadValue(above, QStringLiteral("v")), QStringLiteral("above"));
    // A key that merely begins like the made one does not exist.
    const QString prefix = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Zo");
    registry_->WriteValue(prefix, QStringLiteral("v"), QStringLiteral("prefix"));
    QCOMPARE(registry_->ReadValue(prefix, QStringLiteral("v")), Registry::kError);
}

// The texts are chosen to clash with the INI format: separators, quotes, escapes and names with a
// special meaning. Each must come back unchanged after the file has been parsed afresh.
void TestRegistry::keysAndValuesKeepTheirExactTexts_data() {
    QTest::addColumn<QString>("subKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // QSettings reads an unquoted comma as a list of texts, so the value has to be protected in
    // the file to come back as one.
    QTest::newRow("comma list") << "Software\\Zolm"
                                << "img1"
                                << "a, b";
    QTest::newRow("equals and semicolon") << "Software\\Zolm"
                                          << "img1"
                                          << "x=y; z";
    // In its INI files QSettings begins values of special types with an at sign, so a plain text
    // that begins so must not be taken for one.
    QTest::newRow("at sign") << "Software\\Zolm"
                             << "img1"
                             << "@Variant(abc)";
    QTest::newRow("quotes and backslashes") << "Software\\Zolm"
                                            << "img1"
                                            << "\"C:\\a b\\c\"";
    QTest::newRow("line break") << "Software\\Zolm"
                                << "img1"
                                << "one\ntwo";
    // The literal is split because a hex escape in C++ takes in all hex digits that follow:
    // without the break, \x01 and 1f would become one escape. The store's own escapes meet the
    // same question when 1f or Bc follows a control character.
    QTest::newRow("control characters before hex digits") << "Software\\Zolm"
                                                          << "img1"
                                                          << "a\x01"
                                                             "1f\x1f"
                                                             "Bc\r\t\v";
    // Decoders often drop a byte-order mark at the start of a text; both marks belong to the value
    // here and must survive.
    QTest::newRow("byte-order marks at the start")
        << "Software\\Zolm"
        << "img1" << QStringLiteral(u"\uFEFF\uFEFF# tile");
    QTest::newRow("spaces at both ends and two at signs") << "Software\\Zolm"
                                                          << "img1"
                                                          << "@@ x ";
    QTest::newRow("letters beyond ASCII") << "Software\\Zolm"
                                          << "img1"
                                          << "ünï € ✓";
    QTest::newRow("slash in the key") << "Soft/ware\\a/b"
                                      << "img1"
                                      << "slash";
    QTest::newRow("space and percent in the key") << "My Key\\50% off"
                                                  << "img1"
                                                  << "odd key";
    // QSettings treats the section General specially and keeps keys without a group there, so a
    // key of that name could get mixed up with them.
    QTest::newRow("key named General") << "General"
                                       << "img1"
                                       << "general";
    // The name holds a real backslash and also the letters _5C, which is how the file writes a
    // backslash. The two must stay different after reading back.
    QTest::newRow("odd value name") << "Software"
                                    << "a/b\\c d_5C"
                                    << "odd name";
    QTest::newRow("unnamed value") << "Software"
                                   << ""
                                   << "default";
    // The store writes a line _key= into a section to mark that the key exists. A value of the
    // same name must not be confused with that marker.
    QTest::newRow("value named like the key marker") << "Software"
                                                     << "_key"
                                                     << "marker";
}

void TestRegistry::keysAndValuesKeepTheirExactTexts() {
    QFETCH(QString, subKey);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\") + subKey;
    registry_->MakeKey(key);
    registry_->WriteValue(key, name, value);

    // Reading through a copy of the files proves that the text survived the file and not just the
    // memory of the registry that wrote it.
    Registry& next = nextRun();
    QCOMPARE(next.ReadValue(key, name), value);
    QVERIFY(next.ValueExists(key, name));
    // Neither "/" nor "\" nor the escapes of the file make another key or value.
    QCOMPARE(next.ReadValue(key, name + QLatin1Char('x')), Registry::kError);
    if (subKey.contains(QLatin1Char('/'))) {
        // For Soft/ware\a/b this gives HKEY_CURRENT_USER\Soft. That key was never made, so the
        // write must be dropped; if the slash parted keys, Soft would exist and the value would be
        // stored.
        const QString beforeSlash = key.left(key.indexOf(QLatin1Char('/')));
        next.WriteValue(beforeSlash, name, QStringLiteral("wrong"));
        QCOMPARE(next.ReadValue(beforeSlash, name), Registry::kError);
    }
}

// If slash and backslash were treated alike, value b/c of key a, value b\c of key a, value c of
// key a/b and value c of key a\b would share one place, and the last write would win. Each must
// keep its own text.
void TestRegistry::slashesAndBackslashesNeverMeet() {
    const QString a = QStringLiteral("HKEY_CURRENT_USER\\a");
    const QString aSlashB = QStringLiteral("HKEY_CURRENT_USER\\a/b");
    const QString aUnderB = QStringLiteral("HKEY_CURRENT_USER\\a\\b");
    registry_->MakeKey(a);
    registry_->MakeKey(aSlashB);
    registry_->MakeKey(aUnderB);
    registry_->WriteValue(a, QStringLiteral("b/c"), QStringLiteral("value b/c of a"));
    registry_->WriteValue(a, QStringLiteral("b\\c"), QStringLiteral("value b\\c of a"));
    registry_->WriteValue(aSlashB, QStringLiteral("c"), QStringLiteral("value c of a/b"));
    registry_->WriteValue(aUnderB, QStringLiteral("c"), QStringLiteral("value c of a\\b"));

    Registry& next = nextRun();
    QCOMPARE(next.ReadValue(a, QStringLiteral("b/c")), QStringLiteral("value b/c of a"));
    QCOMPARE(next.ReadValue(a, QStringLiteral("b\\c")), QStringLiteral("value b\\c of a"));
    QCOMPARE(next.ReadValue(aSlashB, QStringLiteral("c")), QStringLiteral("value c of a/b"));
    QCOMPARE(next.ReadValue(aUnderB, QStringLiteral("c")), QStringLiteral("value c of a\\b"));
    QVERIFY(!next.ValueExists(QStringLiteral("HKEY_CURRENT_USER\\a/b/c"), QString()));
}

// A key made twice stays one key, and an empty value still counts as stored.
void TestRegistry::emptyKeysAndValuesOutliveTheRegistry() {
    registry_->MakeKey(kKey);
    registry_->MakeKey(kKey);
    registry_->WriteValue(kKey, QStringLiteral("img1"), QString());
    registry_.reset();

    Registry& next = nextRun();
    QCOMPARE(next.ReadValue(kKey, QStringLiteral("img1")), QString());
    QVERIFY(next.ValueExists(kKey, QStringLiteral("img1")));
    // No MakeKey comes before this write: it succeeds only if the key's existence was read back
    // from the file.
    next.WriteValue(kKey, QStringLiteral("img2"), QStringLiteral("b"));
    QCOMPARE(next.ReadValue(kKey, QStringLiteral("img2")), QStringLiteral("b"));
}

// ReadValue answers a missing value with the same text that a stored Error gives, so only
// ValueExists can tell them apart. It is also false for a key that was never made.
void TestRegistry::valueExistsTellsAMissingValueFromAStoredError() {
    registry_->MakeKey(kKey);
    registry_->WriteValue(kKey, QStringLiteral("img1"), Registry::kError);
    QVERIFY(registry_->ValueExists(kKey, QStringLiteral("img1")));
    QVERIFY(!registry_->ValueExists(kKey, QStringLiteral("img2")));
    QVERIFY(!registry_->ValueExists(QStringLiteral("HKEY_USERS\\Nothing"), QStringLiteral("img1")));
}

// These files are what a person might type in an editor, without quoting or escaping. None has the
// _key marker, so a section header is enough for the key to exist.
void TestRegistry::handWrittenValuesReadAsWritten_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    const QByteArray section = "[Software_5CZolm_5CVamby-Zirud]\n";
    QTest::newRow("quotes inside") << section + "img1=/a/\"b\".bmp\nimg2=x\n"
                                   << "/a/\"b\".bmp";
    // An unpaired quote is plain text: it must not open a quoted part that runs on and swallows
    // the img2 line.
    QTest::newRow("a lone quote") << section + "img1=/a/12\" b.bmp\nimg2=x\n"
                                  << "/a/12\" b.bmp";
    // Quotes that enclose the whole value are taken off, unlike those inside it.
    QTest::newRow("quotes round it all") << section + "img1=\"/a/b c.bmp\"\n"
                                         << "/a/b c.bmp";
    QTest::newRow("a semicolon") << section + "img1=/a/b;c.bmp\n"
                                 << "/a/b;c.bmp";
    QTest::newRow("a hash") << section + "img1=/a/#b.bmp\n"
                            << "/a/#b.bmp";
    QTest::newRow("an equals sign") << section + "img1=/a/b=c.bmp\n"
                                    << "/a/b=c.bmp";
    QTest::newRow("a comma") << section + "img1=/a/b, c.bmp\n"
                             << "/a/b, c.bmp";
    // A single backslash that begins no known escape stays as it is, so this row and the doubled
    // backslash below read as the same path.
    QTest::newRow("a backslash") << section + "img1=/a/back\\slash.bmp\n"
                                 << "/a/back\\slash.bmp";
    // A backslash at the end of a line is part of the value and does not join the next line to it.
    QTest::newRow("a backslash at the end") << section + "img1=/a/b\\\n"
                                            << "/a/b\\";
    QTest::newRow("a doubled backslash, as the store writes one")
        << section + "img1=/a/back\\\\slash.bmp\n"
        << "/a/back\\slash.bmp";
    // Spaces around an unquoted value are dropped at both ends, the trailing one too; a value that
    // needs them has to stand in quotes.
    QTest::newRow("spaces round the equals sign") << section + "img1 =  /a/b.bmp \n"
                                                  << "/a/b.bmp";
    QTest::newRow("the section in lower case")
        << QByteArray("[software_5czolm_5cvamby-zirud]\nimg1=/a/b.bmp\n") << "/a/b.bmp";
    QTest::newRow("the section with the key's backslashes")
        << QByteArray("[Software\\Zolm\\Vamby-Zirud]\nimg1=/a/b.bmp\n") << "/a/b.bmp";
    QTest::newRow("the name in capitals") << section + "IMG1=/a/b.bmp\n"
                                          << "/a/b.bmp";
    QTest::newRow("the later of two") << section + "img1=/a/first.bmp\nimg1=/a/b.bmp\n"
                                      << "/a/b.bmp";
    // The byte e9 before a full stop is not valid UTF-8, so it is read as Latin-1, where it is é.
    QTest::newRow("a Latin-1 letter") << section + "img1=/a/caf\xe9.bmp\n"
                                      << "/a/café.bmp";
    // A header without its closing bracket still ends the section before it, and the lines under
    // it belong to no key until the next whole header.
    QTest::newRow("after a section cut short")
        << "[Other\nimg1=/not/this.bmp\n" + section + "img1=/a/b.bmp\n"
        << "/a/b.bmp";
    QTest::newRow("only in a section cut short")
        << QByteArray("[Software_5CZolm_5CVamby-Zirud\nimg1=/a/b.bmp\n") << Registry::kError;
}

void TestRegistry::handWrittenValuesReadAsWritten() {
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QVERIFY(writeFile(folder_->filePath(kMachineFile), file));
    QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("img1")), expected);
    // What the store writes of it reads back the same.
    if (expected != Registry::kError) {
        // Works without MakeKey, also where the section is in lower case or spelt with
        // backslashes, so a write must find the section by the same rules as a read.
        registry_->WriteValue(kKey, QStringLiteral("img3"), QStringLiteral("new"));
        QCOMPARE(nextRun().ReadValue(kKey, QStringLiteral("img1")), expected);
        QCOMPARE(next_->ReadValue(kKey, QStringLiteral("img3")), QStringLiteral("new"));
    }
}

// The comparison is to the byte: img1 changes on its own line, the new img2 goes right after the
// last value of its section, and the comment, the blank line, the line without a value and the
// broken header stay put. The new value has quotes and a semicolon, so it is written in quotes
// with the inner ones escaped.
void TestRegistry::writeLeavesEveryOtherLineAsItStands() {
    const QString file = folder_->filePath(kMachineFile);
    QVERIFY(writeFile(file,
                      "; mine\n[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=/old.bmp\n"
                      "no value here\n\n[Other\npic1=x\n"));
    {
        const Registry::WriteBatch batch(*registry_);
        registry_->WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("/new.bmp"));
        registry_->WriteValue(kKey, QStringLiteral("img2"), QStringLiteral("/a b/\"two\";.bmp"));
    }
    QCOMPARE(contentsOf(file),
             QByteArray("; mine\n[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=/new.bmp\n"
                        "img2=\"/a b/\\\"two\\\";.bmp\"\nno value here\n\n[Other\npic1=x\n"));
    QCOMPARE(nextRun().ReadValue(kKey, QStringLiteral("img2")),
             QStringLiteral("/a b/\"two\";.bmp"));
}

// Zero bytes condemn the whole file, even though the img1 line before them is readable: nothing is
// salvaged. The first read already moves the file to its .bad name, and the later writes start a
// new store without touching that copy.
void TestRegistry::damagedStoreIsSetAsideAndReadAsEmpty() {
    const QString file = folder_->filePath(kMachineFile);
    QVERIFY(writeFile(file, kDamaged));

    QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("img1")), Registry::kError);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(contentsOf(file + QStringLiteral(".bad")), kDamaged);

    registry_->MakeKey(kKey);
    registry_->WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("fresh"));
    QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("img1")), QStringLiteral("fresh"));
    QVERIFY(!contentsOf(file).contains("home/mira"));
    QCOMPARE(contentsOf(file + QStringLiteral(".bad")), kDamaged);
    QVERIFY(messages_->asked.isEmpty());
}

void TestRegistry::secondDamagedStoreKeepsTheFirstOneAside() {
    const QString file = folder_->filePath(kMachineFile);
    QVERIFY(writeFile(file, kDamaged));
    // This call meets the damage first, moves the file to .bad and starts a new store in its
    // place, which is then damaged in turn.
    registry_->MakeKey(kKey);

    const QByteArray second = "[Software]\n" + QByteArray(40, '\0');
    QVERIFY(writeFile(file, second));
    ScriptedMessageBox messages;
    // A new registry on the same folder stands for the next start of the program. As .bad is
    // taken, the second file goes to .2.bad, so the older copy is not overwritten.
    Registry next(folder_->path(), messages);
    QCOMPARE(next.ReadValue(kKey, QStringLiteral("img1")), Registry::kError);
    QCOMPARE(contentsOf(file + QStringLiteral(".bad")), kDamaged);
    QCOMPARE(contentsOf(file + QStringLiteral(".2.bad")), second);
}

void TestRegistry::storeThatCannotBeReadStaysWhereItIsAndIsNeverWritten_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without a writer") << "fifo";
    QTest::newRow("link to a device that never ends") << "device";
    QTest::newRow("folder") << "folder";
    QTest::newRow("file whose read fails") << "eio";
    QTest::newRow("file that refuses reading") << "unreadable";
}

// Unlike a damaged store, one that cannot be read may still hold good values. It is therefore
// neither renamed nor replaced: reads give kError, writes are dropped, and no message appears.
void TestRegistry::storeThatCannotBeReadStaysWhereItIsAndIsNeverWritten() {
    QFETCH(QString, kind);
    if (kind == "eio" && !QFile::exists(QStringLiteral("/proc/self/mem"))) {
        QSKIP("no /proc/self/mem here to fail a read");
    }
    const QString file = folder_->filePath(kMachineFile);
    const QByteArray stored = "[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=/home/mira/tile.bmp\n";
    QVERIFY(hostile::make(kind, file, 0, stored));
    const QByteArray before = hostile::describe(file);

    // A load, then an Ok of the options dialog.
    const QString folder = folder_->path();
    // Builds its own registry and gives its findings as one text, so the same steps can run here
    // or as another user. The text holds the read before the write, the read after it and the
    // number of messages: Error Error 0 when nothing was stored.
    const auto play = [&folder] {
        ScriptedMessageBox messages;
        Registry registry(folder, messages);
        QByteArray seen = registry.ReadValue(kKey, QStringLiteral("img1")).toUtf8();
        registry.MakeKey(kKey);
        registry.WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("/new/tile.bmp"));
        seen += ' ' + registry.ReadValue(kKey, QStringLiteral("img1")).toUtf8();
        seen += ' ' + QByteArray::number(messages.asked.size());
        return seen;
    };
    // File permissions do not stop root from reading, so this kind is played as an unprivileged
    // user; an empty result means that could not be done.
    const std::optional<QByteArray> seen =
        kind == "unreadable" ? unprivileged::run(play) : std::optional(play());
    QVERIFY2(seen, "could not run as an unprivileged user");

    QCOMPARE(*seen, QByteArray("Error Error 0"));
    QCOMPARE(hostile::describe(file), before);
    // QDir::System is needed for the FIFO to be listed at all. The list must hold just the store's
    // own name, so no .bad copy and no leftover of a write is there.
    QCOMPARE(
        QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
        QStringList(kMachineFile));
}

void TestRegistry::storeTooLargeToBeTheGamesIsSetAside() {
    const QString file = folder_->filePath(kMachineFile);
    // One byte above the limit is the smallest size that must be refused.
    QVERIFY(hostile::make("too large", file, IniStore::kMaxFileBytes + 1));
    const QByteArray before = hostile::describe(file);

    // A file that is too large is treated like a damaged one: it is moved aside unchanged, reads
    // as empty, and the next MakeKey and WriteValue start a new store.
    QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("img1")), Registry::kError);
    QCOMPARE(hostile::describe(file + QStringLiteral(".bad")), before);
    registry_->MakeKey(kKey);
    registry_->WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("fresh"));
    QCOMPARE(nextRun().ReadValue(kKey, QStringLiteral("img1")), QStringLiteral("fresh"));
}

void TestRegistry::manyReadsParseTheFileOnceUntilItChanges() {
    const QString file = folder_->filePath(kMachineFile);
    QByteArray stored = "[Software_5CZolm_5CVamby-Zirud]\n_key=\n";
    for (int n = 0; n < 1000; ++n) {
        stored += "value" + QByteArray::number(n) + "=text " + QByteArray::number(n) + "\n";
    }
    QVERIFY(writeFile(file, stored));
    // This first read parses the file. The watch is set up after it, so its own access is not
    // counted.
    QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("value1")), QStringLiteral("text 1"));

    // Every read of the file shows as an access; the reads of a load after the first make none.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_ACCESS) >= 0);
    // Sixteen different values, none read before, so the answers must come from the whole parsed
    // file and not from a memory of single values.
    for (int n = 2; n < 18; ++n) {
        QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("value%1").arg(n)),
                 QStringLiteral("text %1").arg(n));
    }
    // The timeout of 0 makes poll answer at once: 0 means that no access is waiting on the watch,
    // 1 that the file was read again.
    pollfd events{watch, POLLIN, 0};
    const int accessed = ::poll(&events, 1, 0);
    ::close(watch);
    QCOMPARE(accessed, 0);

    // A file changed by someone else is read again.
    QVERIFY(writeFile(file, "[Software_5CZolm_5CVamby-Zirud]\n_key=\nvalue1=changed\n"));
    QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("value1")), QStringLiteral("changed"));
}

void TestRegistry::writeKeepsWhatAnotherCopyWroteMeanwhile() {
    registry_->MakeKey(kKey);
    ScriptedMessageBox messages;
    Registry otherCopy(folder_->path(), messages);
    {
        // An Ok of this copy, while the other one writes its own.
        const Registry::WriteBatch batch(*registry_);
        registry_->WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("this copy's"));
        // The other copy's value reaches the file while img1 is still held back by the batch. When
        // the batch ends it must add img1 to the file as it is then; writing back what it had
        // loaded earlier would lose img2.
        otherCopy.WriteValue(kKey, QStringLiteral("img2"), QStringLiteral("the other copy's"));
    }
    Registry& next = nextRun();
    QCOMPARE(next.ReadValue(kKey, QStringLiteral("img1")), QStringLiteral("this copy's"));
    QCOMPARE(next.ReadValue(kKey, QStringLiteral("img2")), QStringLiteral("the other copy's"));
}

// Reads the result with QSettings as well, so the file must remain one that Qt understands. The
// quoted note must stay one text and the unquoted list two, which shows that the write did not
// requote lines it had no business with.
void TestRegistry::writeKeepsWhatWasAddedByHand() {
    const QString file = folder_->filePath(kMachineFile);
    QVERIFY(writeFile(file,
                      "[General]\nloose=at the top\n\n[Other]\n_key=\nnote=\"kept, whole\"\n"
                      "list=one, two\n\n[Software_5CZolm_5CVamby-Zirud]\n_key=\nimg1=old\n"));
    registry_->WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("new"));

    QSettings written(file, QSettings::IniFormat);
    QCOMPARE(written.status(), QSettings::NoError);
    QCOMPARE(written.value(QStringLiteral("loose")).toString(), QStringLiteral("at the top"));
    QCOMPARE(written.value(QStringLiteral("Other/note")).toString(), QStringLiteral("kept, whole"));
    QCOMPARE(written.value(QStringLiteral("Other/list")).toStringList(),
             QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    QCOMPARE(nextRun().ReadValue(kKey, QStringLiteral("img1")), QStringLiteral("new"));
    QCOMPARE(next_->ReadValue(QStringLiteral("HKEY_LOCAL_MACHINE\\Other"), QStringLiteral("note")),
             QStringLiteral("kept, whole"));
}

// Keys and values of a batch are held in memory and reach the file when the batch object is
// destroyed at the closing brace. Within the batch the usual rules hold: img1 can be written
// because its key was made just before, though no file exists yet.
void TestRegistry::batchWritesItsValuesOnceAtItsEnd() {
    const QString file = folder_->filePath(kMachineFile);
    {
        const Registry::WriteBatch batch(*registry_);
        registry_->MakeKey(kKey);
        registry_->WriteValue(kKey, QStringLiteral("img1"), QStringLiteral("one"));
        // The key was never made, so the write is dropped at once or at the end of the batch;
        // either way the next run must not find it.
        registry_->WriteValue(QStringLiteral("HKEY_CURRENT_USER\\Other"), QStringLiteral("img1"),
                              QStringLiteral("no key, not stored"));
        // Until its end, the batch's own reads see its values; the file has none of them.
        QCOMPARE(registry_->ReadValue(kKey, QStringLiteral("img1")), QStringLiteral("one"));
        QVERIFY(!QFile::exists(file));
    }
    QCOMPARE(nextRun().ReadValue(kKey, QStringLiteral("img1")), QStringLiteral("one"));
    QCOMPARE(next_->ReadValue(QStringLiteral("HKEY_CURRENT_USER\\Other"), QStringLiteral("img1")),
             Registry::kError);
}

// Supplies main with a QCoreApplication, so the tests need no display. The moc file is included
// after it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same file, after the class.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
