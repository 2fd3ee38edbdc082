// Every caption fits its control in every language; what is stored never changes with it.
#include "mainwindow/Translations.h"
#include "platform/BuiltInPicture.h"
#include "scores/ui/ResultDialogs.h"
#include "scores/ui/frmEnter.h"
#include "scores/ui/frmView.h"
#include "settings/ui/frmOptions.h"
#include "widgets/Fonts.h"

#include "common/GameFixture.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QtTest>

#include <functional>

namespace {

QString withoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QString tooSmall(const QWidget* control, const QString& text, const QSize& needed,
                 const QSize& room) {
    return QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
        .arg(control->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The captions of a window that its controls cannot show whole.
QStringList clippedCaptions(QWidget* window) {
    QStringList clipped;
    const auto check = [&](const QWidget* control, const QString& text, const QSize& needed,
                           const QSize& room) {
        if (needed.width() > room.width() || needed.height() > room.height()) {
            clipped.append(tooSmall(control, text, needed, room));
        }
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // A word that does not fit a wrapped line sticks out to the right.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000), flags, label->text());
        check(label, label->text(), needed.size(), room.size());
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // The caption is drawn centred and cut off at the button's edges.
        const QString text = withoutMnemonic(button->text());
        check(button, text, {button->fontMetrics().horizontalAdvance(text), 0}, button->size());
    }
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        const QString text = withoutMnemonic(box->text());
        check(box, text, {box->fontMetrics().horizontalAdvance(text), 0}, room.size());
    }
    for (QPlainTextEdit* note : window->findChildren<QPlainTextEdit*>()) {
        const int margin = int(note->document()->documentMargin());
        const QSize room = note->viewport()->size() - QSize(2 * margin, 2 * margin);
        const QRect needed = note->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, note->toPlainText().trimmed());
        check(note, note->toPlainText().trimmed(), needed.size(), room);
    }
    // Tabs that do not fit the strip get scroll buttons and cut the last one off.
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            check(tabs, tabs->tabText(i), {tabs->tabRect(i).right() + 1, 0}, tabs->size());
        }
    }
    // Menu titles that do not fit the bar move into its overflow button.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QMenuBar* bar = main->menuBar();
        for (QAction* action : bar->actions()) {
            const QRect place = bar->actionGeometry(action);
            check(bar, action->text(), {place.isEmpty() ? 100000 : place.right() + 1, 0},
                  bar->size());
        }
    }
    return clipped;
}

using WindowOf = std::function<QWidget*(GameFixture&)>;

}  // namespace

Q_DECLARE_METATYPE(WindowOf)

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { loadGameFonts(); }
    void cleanup() { loadTranslations(QLocale(QLocale::English)); }

    void theLocaleChoosesTheLanguage_data();
    void theLocaleChoosesTheLanguage();
    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();
    void wordPicturesFollowTheLanguage_data();
    void wordPicturesFollowTheLanguage();
    void storedFilesAreTheSameInEveryLanguage_data();
    void storedFilesAreTheSameInEveryLanguage();
};

void TranslationsTest::theLocaleChoosesTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("quitQuestion");
    QTest::addColumn<QString>("no");
    const QString english = QStringLiteral("Are you sure you want to quit?");
    QTest::newRow("de_DE") << "de_DE"
                           << "de"
                           << "Willst du das Spiel wirklich beenden?"
                           << "&Nein";
    QTest::newRow("de_AT falls back to de") << "de_AT"
                                            << "de"
                                            << "Willst du das Spiel wirklich beenden?"
                                            << "&Nein";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "fr"
                           << "Voulez-vous vraiment quitter\u00a0?"
                           << "&Non";
    QTest::newRow("fr_CA falls back to fr") << "fr_CA"
                                            << "fr"
                                            << "Voulez-vous vraiment quitter\u00a0?"
                                            << "&Non";
    QTest::newRow("es_ES") << "es_ES"
                           << "es"
                           << "¿Seguro que quieres salir?"
                           << "&No";
    QTest::newRow("es_MX falls back to es") << "es_MX"
                                            << "es"
                                            << "¿Seguro que quieres salir?"
                                            << "&No";
    QTest::newRow("en_US") << "en_US"
                           << "" << english << "&No";
    QTest::newRow("en_GB") << "en_GB"
                           << "" << english << "&No";
    QTest::newRow("it_IT, unknown") << "it_IT"
                                    << "" << english << "&No";
    QTest::newRow("C") << "C"
                       << "" << english << "&No";
}

void TranslationsTest::theLocaleChoosesTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, quitQuestion);
    QFETCH(QString, no);
    QCOMPARE(loadTranslations(QLocale(locale)).section(QLatin1Char('_'), 0, 0), language);
    QCOMPARE(QCoreApplication::translate("frmMain", "Are you sure you want to quit?"),
             quitQuestion);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), no);
}

void TranslationsTest::everyCaptionFitsItsControl_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<WindowOf>("windowOf");
    const QList<std::pair<const char*, WindowOf>> windows = {
        {"frmMain at Easy", [](GameFixture& f) -> QWidget* { return &f.window; }},
        {"frmMain at Hard",
         [](GameFixture& f) -> QWidget* {
             f.action(QStringLiteral("hard_menu"))->trigger();
             return &f.window;
         }},
        {"frmMain muted",
         [](GameFixture& f) -> QWidget* {
             f.find<QCheckBox>(QStringLiteral("chkMute"))->click();
             return &f.window;
         }},
        {"frmView", [](GameFixture& f) -> QWidget* { return &f.window.viewDialog(); }},
        {"frmEnter", [](GameFixture& f) -> QWidget* { return &f.window.enterDialog(); }},
        {"frmWin", [](GameFixture& f) -> QWidget* { return &f.window.winDialog(); }},
        {"frmWinX", [](GameFixture& f) -> QWidget* { return &f.window.winWithoutPointsDialog(); }},
        {"frmLost", [](GameFixture& f) -> QWidget* { return &f.window.lostDialog(); }},
        {"frmContinue", [](GameFixture& f) -> QWidget* { return &f.window.continueDialog(); }},
        {"frmOptions, tile choice",
         [](GameFixture& f) -> QWidget* { return &f.window.optionsDialog(); }},
        {"frmOptions, user defined",
         [](GameFixture& f) -> QWidget* {
             frmOptions& options = f.window.optionsDialog();
             options.findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
             return &options;
         }},
    };
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES"}) {
        for (const auto& [name, windowOf] : windows) {
            QTest::addRow("%s, %s", locale, name) << QString::fromLatin1(locale) << windowOf;
        }
    }
}

void TranslationsTest::everyCaptionFitsItsControl() {
    QFETCH(QString, locale);
    QFETCH(WindowOf, windowOf);
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    QWidget* window = windowOf(fixture);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList clipped = clippedCaptions(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
}

void TranslationsTest::wordPicturesFollowTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<WindowOf>("windowOf");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shown");
    const WindowOf main = [](GameFixture& f) -> QWidget* { return &f.window; };
    const WindowOf view = [](GameFixture& f) -> QWidget* { return &f.window.viewDialog(); };
    const WindowOf enter = [](GameFixture& f) -> QWidget* { return &f.window.enterDialog(); };
    QTest::newRow("en_US, main window's moves") << "en_US" << main << "Image1"
                                                << "moves";
    QTest::newRow("it_IT, main window's moves") << "it_IT" << main << "Image1"
                                                << "moves";
    QTest::newRow("de_DE, main window's score") << "de_DE" << main << "Image2"
                                                << "de/score";
    QTest::newRow("fr_FR, high scores") << "fr_FR" << view << "Image1"
                                        << "fr/highscores";
    QTest::newRow("es_ES, name entry's high score") << "es_ES" << enter << "Image4"
                                                    << "es/youhaveahighscore";
}

void TranslationsTest::wordPicturesFollowTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(WindowOf, windowOf);
    QFETCH(QString, picture);
    QFETCH(QString, shown);
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    // A pixmap keeps its picture premultiplied.
    const QImage expected = builtInPicture(QStringLiteral("words/") + shown)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    const QLabel* label = windowOf(fixture)->findChild<QLabel*>(picture);
    QVERIFY(label != nullptr);
    const QImage actual = label->pixmap().toImage().convertToFormat(expected.format());
    QCOMPARE(actual, expected);
}

void TranslationsTest::storedFilesAreTheSameInEveryLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("fr_FR") << "fr_FR";
    QTest::newRow("es_ES") << "es_ES";
}

// A win at each level with a name entered, and a tile set chosen with Ok.
static QMap<QString, QByteArray> playAndStore(const QString& locale) {
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    for (int level = 0; level < 2; ++level) {
        fixture.playWinningMove();
        fixture.window.enterDialog().Text1->setText(QStringLiteral("Mira"));
        fixture.window.enterDialog().Command1->click();
        fixture.window.viewDialog().Command1->click();
        fixture.action(QStringLiteral("hard_menu"))->trigger();
    }
    frmOptions& options = fixture.window.optionsDialog();
    options.show();
    options.findChild<QRadioButton*>(QStringLiteral("Option3"))->click();
    options.findChild<QPushButton*>(QStringLiteral("Command3"))->click();

    QMap<QString, QByteArray> files;
    QDirIterator it(fixture.folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            files.insert(QDir(fixture.folder.path()).relativeFilePath(file.fileName()),
                         file.readAll());
        }
    }
    return files;
}

void TranslationsTest::storedFilesAreTheSameInEveryLanguage() {
    QFETCH(QString, locale);
    const QMap<QString, QByteArray> english = playAndStore(QStringLiteral("en_US"));
    QVERIFY(english.value(QStringLiteral("scores.dat")).contains("Mira (easy)"));
    QVERIFY(english.value(QStringLiteral("scores.dat")).contains("Mira (hard)"));
    const QMap<QString, QByteArray> translated = playAndStore(locale);
    QCOMPARE(translated.keys(), english.keys());
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        QCOMPARE(translated.value(it.key()), it.value());
    }
}

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
