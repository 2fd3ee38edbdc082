// Every caption fits its control in every language; what is stored never changes with it.
#include "mainwindow/Translations.h"
#include "platform/BuiltInPicture.h"
#include "scores/ui/EndOfGameDialogs.h"
#include "scores/ui/frmEnter.h"
#include "scores/ui/frmView.h"
#include "settings/ui/frmOptions.h"
#include "widgets/CountLabel.h"
#include "widgets/Fonts.h"

#include "common/GameFixture.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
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

// A caption that touches its button's edge looks cut off, though every pixel of it is drawn.
constexpr int kButtonMargin = 3;

// The lines that a wrapped text is drawn in, broken as the label breaks them.
QStringList wrappedLines(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines;
}

// A line that ends in an opening "¿" or "¡" and its first word leaves the question or the
// exclamation cut from what it asks.
QStringList awkwardBreaks(const QWidget* control, const QStringList& lines) {
    QStringList awkward;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QString last = lines[i].trimmed().section(QLatin1Char(' '), -1);
        if (last.startsWith(QChar(0xbf)) || last.startsWith(QChar(0xa1))) {
            awkward.append(
                QStringLiteral("%1 breaks after \"%2\"").arg(control->objectName(), last));
        }
    }
    return awkward;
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
        if (label->wordWrap()) {
            clipped.append(
                awkwardBreaks(label, wrappedLines(label->text(), label->font(), room.width())));
        }
        // A line of one word or a few, such as a banner, keeps clear of the edges.
        if (needed.height() <= label->fontMetrics().height()) {
            check(label, label->text(), needed.size() + QSize(2 * kButtonMargin, 0), room.size());
        }
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // The caption is drawn centred within the bevel and cut off at it.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QString text = withoutMnemonic(button->text());
        check(button, text, {button->fontMetrics().horizontalAdvance(text) + 2 * kButtonMargin, 0},
              room.size());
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
        clipped.append(awkwardBreaks(
            note, wrappedLines(note->toPlainText().trimmed(), note->font(), room.width())));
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

// Every text that a window shows or gives a screen reader, by where it stands, and what its
// dialogs and message boxes asked.
QList<std::pair<QString, QString>> shownTexts(QWidget* window, const GameFixture& fixture) {
    QList<std::pair<QString, QString>> texts;
    const auto add = [&](const QObject* owner, const char* what, const QString& text) {
        if (!text.isEmpty()) {
            texts.append({QStringLiteral("%1 %2").arg(owner->objectName(), QLatin1String(what)),
                          withoutMnemonic(text)});
        }
    };
    add(window, "title", window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        add(widget, "accessible name", widget->accessibleName());
        add(widget, "tool tip", widget->toolTip());
        if (qobject_cast<CountLabel*>(widget) != nullptr) {
            // A count shows a number whenever the player sees it.
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(label, "text", label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button, "text", button->text());
        } else if (auto* note = qobject_cast<QPlainTextEdit*>(widget)) {
            add(note, "text", note->toPlainText());
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, "tab", tabs->tabText(i));
            }
        }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        add(action, "action", action->text());
    }
    for (const FileDialogRequest& request : fixture.files.asked) {
        texts.append({QStringLiteral("file dialog title"), request.title});
        texts.append({QStringLiteral("file dialog filter"), request.filter});
    }
    for (const MessageRequest& request : fixture.messages.asked) {
        texts.append({QStringLiteral("message title"), request.title});
        texts.append({QStringLiteral("message text"), request.text});
    }
    return texts;
}

// The texts that a translation file gives unchanged ("Options" in French), as patterns in
// which an argument such as %1 stands for anything.
QList<QRegularExpression> textsKeptAsTheyAre(const QString& language) {
    QFile file(QStringLiteral(VAMBY_TRANSLATIONS_DIR "/vamby-zirud_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QRegularExpression> kept;
    QXmlStreamReader xml(&file);
    QString source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            if (xml.readElementText() == source) {
                const QString pattern =
                    QRegularExpression::escape(withoutMnemonic(source))
                        .replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
                kept.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
            }
        }
    }
    return kept;
}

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
    void everyShownTextIsTranslated_data();
    void everyShownTextIsTranslated();
    void theFileDialogKeepsItsPatterns_data();
    void theFileDialogKeepsItsPatterns();
    void wordPicturesFollowTheLanguage_data();
    void wordPicturesFollowTheLanguage();
    void theViewShowsTheLevelInTheLanguage_data();
    void theViewShowsTheLevelInTheLanguage();
    void storedFilesAreTheSameInEveryLanguage_data();
    void storedFilesAreTheSameInEveryLanguage();
    void firstButtonNeverRepeatsTheBanner_data();
    void firstButtonNeverRepeatsTheBanner();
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

// Every window in the states in which the player meets it.
static QList<std::pair<const char*, WindowOf>> everyWindow() {
    return {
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
        {"frmOptions, a tile's file dialog",
         [](GameFixture& f) -> QWidget* {
             frmOptions& options = f.window.optionsDialog();
             options.findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
             options.show();
             QTest::mouseClick(options.findChild<QWidget*>(QStringLiteral("imgT1")),
                               Qt::LeftButton);
             return &options;
         }},
        {"frmMain, quit confirmation",
         [](GameFixture& f) -> QWidget* {
             f.messages.answers = {MessageAnswer::No};
             f.find<QPushButton>(QStringLiteral("cmdQuit"))->click();
             return &f.window;
         }},
    };
}

void TranslationsTest::everyCaptionFitsItsControl_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<WindowOf>("windowOf");
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES"}) {
        for (const auto& [name, windowOf] : everyWindow()) {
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

void TranslationsTest::everyShownTextIsTranslated_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<WindowOf>("windowOf");
    for (const char* locale : {"de_DE", "fr_FR", "es_ES"}) {
        for (const auto& [name, windowOf] : everyWindow()) {
            QTest::addRow("%s, %s", locale, name) << QString::fromLatin1(locale) << windowOf;
        }
    }
}

// A text shown in English under another language bypasses the translations, unless that
// language's file keeps it as it is; counts and other texts without letters need none.
void TranslationsTest::everyShownTextIsTranslated() {
    QFETCH(QString, locale);
    QFETCH(WindowOf, windowOf);
    const auto textsIn = [&](const QString& shownLocale) {
        loadTranslations(QLocale(shownLocale));
        GameFixture fixture;
        QWidget* window = windowOf(fixture);
        window->show();
        return shownTexts(window, fixture);
    };
    const QList<std::pair<QString, QString>> english = textsIn(QStringLiteral("en_US"));
    const QList<std::pair<QString, QString>> translated = textsIn(locale);
    QCOMPARE(translated.size(), english.size());
    const QList<QRegularExpression> kept =
        textsKeptAsTheyAre(locale.section(QLatin1Char('_'), 0, 0));
    QVERIFY(!kept.isEmpty());
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QStringList untranslated;
    for (qsizetype i = 0; i < english.size(); ++i) {
        const QString& where = translated[i].first;
        const QString& text = translated[i].second;
        QCOMPARE(where, english[i].first);
        if (text != english[i].second || !text.contains(letter)) {
            continue;
        }
        const bool keptAsItIs = std::any_of(kept.cbegin(), kept.cend(), [&](const auto& pattern) {
            return pattern.match(text).hasMatch();
        });
        if (!keptAsItIs) {
            untranslated.append(QStringLiteral("%1: \"%2\"").arg(where, text));
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TranslationsTest::theFileDialogKeepsItsPatterns_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES"}) {
        QTest::newRow(locale) << QString::fromLatin1(locale);
    }
}

// The dialog filters by what stands in the brackets: a translation changes only the words.
void TranslationsTest::theFileDialogKeepsItsPatterns() {
    QFETCH(QString, locale);
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    frmOptions& options = fixture.window.optionsDialog();
    options.show();
    QTest::mouseClick(options.findChild<QWidget*>(QStringLiteral("imgT4")), Qt::LeftButton);
    QCOMPARE(fixture.files.asked.size(), 1);
    const QString filter = fixture.files.asked[0].filter;
    QVERIFY2(filter.endsWith(QStringLiteral(" (*.bmp *.gif)")), qPrintable(filter));
    QVERIFY2(fixture.files.asked[0].title.contains(QLatin1Char('4')),
             qPrintable(fixture.files.asked[0].title));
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

void TranslationsTest::theViewShowsTheLevelInTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hard");
    QTest::addColumn<QString>("shown");
    QTest::newRow("de, Easy") << "de_DE"
                              << "Mira" << false << "Mira (leicht)";
    QTest::newRow("fr, Hard") << "fr_FR"
                              << "Mira" << true << "Mira (difficile)";
    QTest::newRow("es, Hard") << "es_ES"
                              << "Mira" << true << "Mira (difícil)";
    QTest::newRow("en, Easy") << "en_US"
                              << "Mira" << false << "Mira (easy)";
    QTest::newRow("de, a name that looks like a tag") << "de_DE"
                                                      << "(easy)" << true << "(easy) (schwer)";
}

// The file keeps the English tag whatever the language; only the row shows it translated.
void TranslationsTest::theViewShowsTheLevelInTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, name);
    QFETCH(bool, hard);
    QFETCH(QString, shown);
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    if (hard) {
        fixture.action(QStringLiteral("hard_menu"))->trigger();
    }
    fixture.playWinningMove();
    fixture.window.enterDialog().Text1->setText(name);
    fixture.window.enterDialog().Command1->click();
    QCOMPARE(fixture.window.viewDialog().findChild<QLabel*>(QStringLiteral("lblName1"))->text(),
             shown);
    QFile scores(fixture.folder.filePath(QStringLiteral("scores.dat")));
    QVERIFY(scores.open(QIODevice::ReadOnly));
    const QByteArray tag = hard ? QByteArrayLiteral(" (hard)") : QByteArrayLiteral(" (easy)");
    QVERIFY2(scores.readAll().contains(name.toUtf8() + tag), qPrintable(fixture.folder.path()));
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
void TranslationsTest::firstButtonNeverRepeatsTheBanner_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("won");
    for (const char* locale : {"en_GB", "de_DE", "fr_FR", "es_ES"}) {
        QTest::addRow("%s, name entry", locale) << QString::fromLatin1(locale) << true;
        QTest::addRow("%s, lost", locale) << QString::fromLatin1(locale) << false;
    }
}

// A screen reader names a result window by its banner, then reads the first button's
// description: the banner is not in it again, a French non-breaking space before "!" too.
void TranslationsTest::firstButtonNeverRepeatsTheBanner() {
    QFETCH(QString, locale);
    QFETCH(bool, won);
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    if (won) {
        fixture.playWinningMove();
    } else {
        fixture.playUnsolvedMoves(500);
    }
    QDialog* window = won ? static_cast<QDialog*>(&fixture.window.enterDialog())
                          : static_cast<QDialog*>(&fixture.window.lostDialog());
    QPushButton* first =
        won ? fixture.window.enterDialog().Command1 : fixture.window.lostDialog().Command1;
    QVERIFY(window->isVisible());
    const QString banner = window->accessibleName().simplified();
    QVERIFY(!banner.isEmpty());
    QVERIFY2(!first->accessibleDescription().contains(banner),
             qPrintable(first->accessibleDescription()));
}

#include "tst_translations.moc"
