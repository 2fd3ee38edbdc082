// The cues requested, their paths, the mute switch and the start-up check of the sound files.
#include "session/SoundCues.h"

#include "common/GamePlayer.h"
#include "common/TestSupport.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder with the chosen sound files in its Media folder.
class ProgramFolderWithSounds {
public:
    // Each name in the list becomes one sound file of the folder, so a test leaves a name out to
    // make that file missing.
    explicit ProgramFolderWithSounds(const QStringList& present = {"move", "win", "lost"}) {
        writeCueFiles(dir_.path(), present);
    }
    QString path() const { return dir_.path(); }

private:
    // Removes the folder and its files when it is destroyed, so the object has to outlive the
    // checkSoundFiles() call that looks at them.
    QTemporaryDir dir_;
};

}  // namespace

// Every test builds its own RecordingSound and SoundCues, so no state passes from one to the next
// and they can run in any order. The recorder is declared before the cues because play() reports
// to it; what it holds in played is the evidence for each request.
class TestSoundCues : public QObject {
    Q_OBJECT

private slots:
    void cuesAreRequestedInOrderWithTheirPaths();
    void pathsArePlainlyAppendedToTheProgramFolder();
    void movewavIsEmptyUntilTheFirstMoveCue();
    void mutedRequestsNothingAndKeepsMovewav();
    void eachMissingFileAppliesItsRow_data();
    void eachMissingFileAppliesItsRow();
    void menuItemMutesAndUnmutesWithTheBoxDisabled();
    void boxAndItemStayInStep_data();
    void boxAndItemStayInStep();
};

void TestSoundCues::cuesAreRequestedInOrderWithTheirPaths() {
    RecordingSound sound;
    SoundCues cues(QStringLiteral("/games/vamby"), sound);
    cues.play(Cue::Move);
    cues.play(Cue::Win);
    cues.play(Cue::Lost);
    cues.play(Cue::Move);
    // The second Move is requested again, not dropped as a repeat.
    QCOMPARE(sound.played,
             QStringList({"/games/vamby/Media/move.wav", "/games/vamby/Media/win.wav",
                          "/games/vamby/Media/lost.wav", "/games/vamby/Media/move.wav"}));
    // Leaves off the fourth request, the repeated Move, so what remains is one path for each cue
    // in the order Move, Win, Lost.
    QCOMPARE(cues.cuePaths(), sound.played.mid(0, 3));
}

void TestSoundCues::pathsArePlainlyAppendedToTheProgramFolder() {
    RecordingSound sound;
    // A folder with a trailing separator keeps it: the literal is appended as it stands.
    SoundCues cues(QStringLiteral("/opt/vamby/"), sound);
    // The literal keeps its backslashes; only the full path from cuePath() has the separators of
    // the platform.
    QCOMPARE(SoundCues::cueLiteral(Cue::Move), QStringLiteral("\\Media\\move.wav"));
    QCOMPARE(cues.cuePath(Cue::Win),
             programPath(QStringLiteral("/opt/vamby/"), QStringLiteral("\\Media\\win.wav")));
    // The folder's own slash and the literal's leading one both stay, which gives the double slash
    // after "vamby".
    QCOMPARE(cues.cuePath(Cue::Lost), QDir::toNativeSeparators("/opt/vamby//Media/lost.wav"));
}

void TestSoundCues::movewavIsEmptyUntilTheFirstMoveCue() {
    RecordingSound sound;
    SoundCues cues(QStringLiteral("/p"), sound);
    cues.play(Cue::Win);
    cues.play(Cue::Lost);
    // Win and Lost are requested by now, but only a Move cue fills movewav.
    QVERIFY(cues.movewav().isEmpty());
    cues.play(Cue::Move);
    QCOMPARE(cues.movewav(), cues.cuePath(Cue::Move));
}

void TestSoundCues::mutedRequestsNothingAndKeepsMovewav() {
    RecordingSound sound;
    SoundCues cues(QStringLiteral("/p"), sound);
    cues.boxClicked(true);
    QVERIFY(cues.muted());
    cues.play(Cue::Move);
    // A muted Move is dropped before it can set movewav, so the text is still empty here.
    QVERIFY(cues.movewav().isEmpty());

    cues.boxClicked(false);
    cues.play(Cue::Move);
    const QString first = cues.movewav();
    cues.menuChosen();
    QVERIFY(cues.muted());
    for (const Cue cue : {Cue::Move, Cue::Win, Cue::Lost}) {
        cues.play(cue);
    }
    // Of the five play() calls only the unmuted Move got through; the one before it and the three
    // after it left no request.
    QCOMPARE(sound.played, QStringList({first}));
    QCOMPARE(cues.movewav(), first);
}

// The box needs all three files, while the menu item needs only the move file. With win missing
// the box is disabled and the item stays enabled; with move missing both are disabled.
void TestSoundCues::eachMissingFileAppliesItsRow_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("boxEnabled");
    QTest::addColumn<bool>("menuEnabled");

    QTest::newRow("all three there") << QStringList{"move", "win", "lost"} << true << true;
    QTest::newRow("move missing") << QStringList{"win", "lost"} << false << false;
    QTest::newRow("win missing") << QStringList{"move", "lost"} << false << true;
    QTest::newRow("lost missing") << QStringList{"move", "win"} << false << true;
    QTest::newRow("win and lost missing") << QStringList{"move"} << false << true;
    QTest::newRow("move and win missing") << QStringList{"lost"} << false << false;
    QTest::newRow("move and lost missing") << QStringList{"win"} << false << false;
    QTest::newRow("all three missing") << QStringList{} << false << false;
}

// A missing file still has its cue requested: the switch is what changes.
void TestSoundCues::eachMissingFileAppliesItsRow() {
    QFETCH(QStringList, present);
    QFETCH(bool, boxEnabled);
    QFETCH(bool, menuEnabled);

    const ProgramFolderWithSounds folder(present);
    RecordingSound sound;
    SoundCues cues(folder.path(), sound);
    cues.checkSoundFiles();
    QCOMPARE(cues.boxEnabled(), boxEnabled);
    QCOMPARE(cues.menuEnabled(), menuEnabled);
    // Missing files disable the controls but do not mute, and the check itself requests no sound.
    QVERIFY(!cues.muted());
    QVERIFY(!cues.menuChecked());
    QVERIFY(sound.played.isEmpty());

    for (const Cue cue : {Cue::Move, Cue::Win, Cue::Lost}) {
        cues.play(cue);
    }
    QCOMPARE(sound.played, cues.cuePaths());
}

void TestSoundCues::menuItemMutesAndUnmutesWithTheBoxDisabled() {
    // A missing win file is the case that disables the box and leaves the item usable, so the item
    // alone has to mute and unmute.
    const ProgramFolderWithSounds folder({"move", "lost"});
    RecordingSound sound;
    SoundCues cues(folder.path(), sound);
    cues.checkSoundFiles();
    QVERIFY(!cues.boxEnabled());
    QVERIFY(cues.menuEnabled());

    cues.menuChosen();
    QVERIFY(cues.muted());
    QVERIFY(cues.menuChecked());
    // Muting through the item must not bring the disabled box back.
    QVERIFY(!cues.boxEnabled());
    for (const Cue cue : {Cue::Move, Cue::Win, Cue::Lost}) {
        cues.play(cue);
    }
    QVERIFY(sound.played.isEmpty());

    cues.menuChosen();
    QVERIFY(!cues.muted());
    QVERIFY(!cues.menuChecked());
    cues.play(Cue::Lost);
    QCOMPARE(sound.played, QStringList({cues.cuePath(Cue::Lost)}));
}

void TestSoundCues::boxAndItemStayInStep_data() {
    QTest::addColumn<QString>("clicks");
    QTest::newRow("box twice") << QStringLiteral("bb");
    QTest::newRow("item twice") << QStringLiteral("mm");
    QTest::newRow("box then item") << QStringLiteral("bm");
    QTest::newRow("item then box") << QStringLiteral("mb");
    // Sixteen clicks, eight of each kind, with repeats and changes of control in between; the even
    // count ends unmuted.
    QTest::newRow("long mixed run") << QStringLiteral("bmmbbbmbmmmbbmbm");
}

// 'b' clicks the box, which flips its own value first; 'm' chooses the menu item.
void TestSoundCues::boxAndItemStayInStep() {
    QFETCH(QString, clicks);
    RecordingSound sound;
    SoundCues cues(QStringLiteral("/p"), sound);
    // The expected state, kept apart from the cues. Each click of either control flips it, so "bm"
    // goes to true and back to false.
    bool muted = false;
    for (const QChar click : clicks) {
        if (click == QLatin1Char('b')) {
            cues.boxClicked(!cues.muted());
        } else {
            cues.menuChosen();
        }
        muted = !muted;
        QCOMPARE(cues.muted(), muted);
        QCOMPARE(cues.menuChecked(), muted);
        // checkSoundFiles() is not called here, so both controls keep their initial enabled state
        // whatever is clicked.
        QVERIFY(cues.boxEnabled());
        QVERIFY(cues.menuEnabled());
    }
}

QTEST_GUILESS_MAIN(TestSoundCues)
#include "tst_soundcues.moc"
