// Every caption fits its control in every language; what is stored never changes with it.
#include "mainwindow/Translations.h"
#include "platform/BuiltInPicture.h"
#include "widgets/CountLabel.h"
#include "widgets/Fonts.h"
#include "windows/scores/EndOfGameDialogs.h"
#include "windows/scores/frmEnter.h"
#include "windows/scores/frmView.h"
#include "windows/settings/frmOptions.h"

#include "common/GameFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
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
// The pixels that a label's text keeps clear of the controls beside it.
constexpr int kClearance = 2;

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
        // A label may reach over its neighbours; its text keeps clear of them ("Tile 1:" above
        // its path box).
        const QRect drawn = label->fontMetrics()
                                .boundingRect(room, flags, label->text())
                                .translated(label->pos())
                                .adjusted(-kClearance, -kClearance, kClearance, kClearance);
        for (QObject* child : label->parent()->children()) {
            auto* neighbour = qobject_cast<QWidget*>(child);
            if (neighbour != nullptr && neighbour != label && !neighbour->isHidden() &&
                neighbour->geometry().intersects(drawn)) {
                clipped.append(
                    QStringLiteral("%1 \"%2\" touches %3")
                        .arg(label->objectName(), label->text(), neighbour->objectName()));
            }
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
            // The plain text would turn the no-break spaces into plain ones.
            add(note, "text",
                note->document()->toRawText().replace(QChar::ParagraphSeparator,
                                                      QLatin1Char('\n')));
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, "tab", tabs->tabText(i));
            }
        }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        add(action, "action", action->text());
    }
    // What a screen reader says: every name and description in the window's accessible tree,
    // the board's cells and the descriptions of the dialogs' buttons too.
    const std::function<void(QAccessibleInterface*, const QString&)> walk =
        [&](QAccessibleInterface* node, const QString& path) {
            if (node == nullptr || !node->isValid()) {
                return;
            }
            for (const auto& [what, text] : {std::pair{"accessible name", QAccessible::Name},
                                             std::pair{"description", QAccessible::Description}}) {
                const QString said = node->text(text);
                if (!said.isEmpty()) {
                    texts.append({QStringLiteral("%1 %2").arg(path, QLatin1String(what)),
                                  withoutMnemonic(said)});
                }
            }
            for (int i = 0; i < node->childCount(); ++i) {
                walk(node->child(i), QStringLiteral("%1/%2").arg(path).arg(i));
            }
        };
    walk(QAccessible::queryAccessibleInterface(window), window->objectName());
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

// One text of the game, the desktop entry or the metainfo, in English and in one language.
struct TranslatedText {
    QString where;
    QString english;
    QString translated;
};

// The messages of a translation file, by context.
QList<TranslatedText> translationFile(const QString& language) {
    QFile file(QStringLiteral(VAMBY_TRANSLATIONS_DIR "/vamby-zirud_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<TranslatedText> texts;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            texts.append({context, source, xml.readElementText()});
        }
    }
    return texts;
}

// The texts that a translation file gives unchanged ("Options" in French), as patterns in
// which an argument such as %1 stands for anything.
QList<QRegularExpression> textsKeptAsTheyAre(const QString& language) {
    QList<QRegularExpression> kept;
    for (const TranslatedText& text : translationFile(language)) {
        if (text.translated == text.english) {
            const QString pattern =
                QRegularExpression::escape(withoutMnemonic(text.english))
                    .replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
            kept.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern)));
        }
    }
    return kept;
}

// The desktop entry's keys with their translations: "Comment" and "Comment[fr]".
QList<TranslatedText> desktopEntry(const QString& language, QStringList* untranslated) {
    QFile file(QStringLiteral(VAMBY_DATA_DIR "/io.github.vamby_zirud.vamby_zirud.desktop"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            values.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    QList<TranslatedText> texts;
    // The name is the game's own and stays as it is.
    for (const char* key : {"GenericName", "Comment", "Keywords"}) {
        const QString translatedKey = QStringLiteral("%1[%2]").arg(QLatin1String(key), language);
        if (!values.contains(translatedKey)) {
            untranslated->append(translatedKey);
            continue;
        }
        texts.append({QStringLiteral("desktop entry ") + translatedKey,
                      values.value(QLatin1String(key)), values.value(translatedKey)});
    }
    return texts;
}

// The metainfo's texts that a software centre shows, each translation after its English.
QList<TranslatedText> metainfo(const QString& language, QStringList* untranslated) {
    QFile file(QStringLiteral(VAMBY_DATA_DIR "/io.github.vamby_zirud.vamby_zirud.metainfo.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The file's own line breaks and indents are no spaces of the text.
    static const QRegularExpression layout(QStringLiteral("[\\n\\t ]+"));
    const QStringList shown = {QStringLiteral("summary"), QStringLiteral("developer_name"),
                               QStringLiteral("p"), QStringLiteral("li"),
                               QStringLiteral("caption")};
    QList<TranslatedText> texts;
    QString english;
    QString where;
    bool translated = true;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            !shown.contains(xml.name().toString())) {
            continue;
        }
        const QString lang = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        const QString tag = xml.name().toString();
        const QString text = xml.readElementText().replace(layout, QStringLiteral(" ")).trimmed();
        if (lang.isEmpty()) {
            if (!translated) {
                untranslated->append(where);
            }
            english = text;
            where = QStringLiteral("metainfo %1 \"%2\"").arg(tag, english.left(40));
            translated = false;
        } else if (lang == language) {
            texts.append({where, english, text});
            translated = true;
        }
    }
    if (!translated) {
        untranslated->append(where);
    }
    return texts;
}

// What a native reader of the language would stumble over: ".." for an ellipsis or a pause,
// two spaces, a doubled "!", and the punctuation of French and Spanish. A text that is only
// spoken needs a space before French "!" but not that it be a no-break one.
QStringList typographyFaults(const QString& language, const QString& text, bool spoken = false) {
    QStringList faults;
    static const QRegularExpression doubleSpace(QStringLiteral("[ \\x{a0}\\x{202f}]{2}"));
    if (text.contains(QStringLiteral(".."))) {
        faults.append(QStringLiteral("\"..\" where \"…\" or a comma belongs"));
    }
    if (text.contains(doubleSpace)) {
        faults.append(QStringLiteral("two spaces"));
    }
    if (text.contains(QStringLiteral("!!"))) {
        faults.append(QStringLiteral("a doubled \"!\""));
    }
    if (language == QLatin1String("fr")) {
        static const QRegularExpression bare(
            QStringLiteral("(?<![\\x{a0}\\x{202f}])[!?;:»]|«(?![\\x{a0}\\x{202f}])"));
        static const QRegularExpression unspaced(
            QStringLiteral("(?<![\\s\\x{a0}\\x{202f}])[!?;:»]|«(?![\\s\\x{a0}\\x{202f}])"));
        if (text.contains(spoken ? unspaced : bare)) {
            faults.append(QStringLiteral("no non-breaking space at \"! ? : ; « »\""));
        }
        if (text.contains(QLatin1Char('\''))) {
            faults.append(QStringLiteral("a typewriter apostrophe where \"’\" belongs"));
        }
    }
    if (language == QLatin1String("es")) {
        if (text.count(QChar(0xbf)) != text.count(QLatin1Char('?'))) {
            faults.append(QStringLiteral("a question without its \"¿\""));
        }
        if (text.count(QChar(0xa1)) != text.count(QLatin1Char('!'))) {
            faults.append(QStringLiteral("an exclamation without its \"¡\""));
        }
    }
    return faults;
}

// The words that name one thing, in every text of a language: the game's, the desktop entry's,
// the metainfo's and the manual page's. An English text that names the thing has its word in
// the translation.
struct Term {
    const char* english;
    const char* de;
    const char* fr;
    const char* es;
};
const Term kGlossary[] = {
    // The game played; "the game" alone is as often the program ("until the game is closed").
    {"\\bnew game\\b|\\bcomplete the game\\b", "Spiel", "partie", "partida"},
    {"\\brotat", "schieb", "décal", "desplaz"},
    {"\\bpuzzle\\b", "Rätsel", "casse-tête", "rompecabezas"},
    {"\\bboards?\\b", "Spielfeld", "plateau", "tablero"},
    {"\\btiles?\\b", "Kachel", "pièce", "ficha"},
    {"\\brows?\\b", "Zeile", "ligne", "fila"},
    {"\\bcolumns?\\b", "Spalte", "colonne", "columna"},
    {"\\blevel\\b", "Schwierigkeit", "niveau", "nivel"},
    {"\\b(hi|high)[- ]scores?\\b|\\bview scores\\b|\\bsaving the scores\\b|\\ba table keeps\\b",
     "Bestenliste", "palmarès", "récord"},
    {"^ok$", "OK", "OK", "OK"},
};

// Where the box leaves no room for the word, and what stands there instead.
struct Exception {
    const char* language;
    const char* where;
    const char* english;
    const char* why;
};
const Exception kRoomless[] = {
    {"de", "frmOptions", "Tile %1:", "the label before the path box holds \"Bild 1:\""},
    {"fr", "frmLost", "New Game", "the lost window's button holds \"Rejouer\""},
};

bool roomless(const QString& language, const TranslatedText& text) {
    return std::any_of(std::begin(kRoomless), std::end(kRoomless), [&](const Exception& e) {
        return language == QLatin1String(e.language) && text.where == QLatin1String(e.where) &&
               text.english == QLatin1String(e.english);
    });
}

// A text short enough for a line of a test's message.
QString elided(const QString& text) {
    return text.size() <= 80 ? text : text.left(79) + QChar(0x2026);
}

// The texts that name a thing of the glossary without the language's word for it.
QStringList textsWithoutTheirTerms(const QString& language, const QList<TranslatedText>& texts) {
    QStringList strays;
    for (const Term& term : kGlossary) {
        const QRegularExpression english(QString::fromUtf8(term.english),
                                         QRegularExpression::CaseInsensitiveOption);
        const QString word = QString::fromUtf8(language == QLatin1String("de")   ? term.de
                                               : language == QLatin1String("fr") ? term.fr
                                                                                 : term.es);
        for (const TranslatedText& text : texts) {
            if (text.english.contains(english) &&
                !text.translated.contains(word, Qt::CaseInsensitive) && !roomless(language, text)) {
                strays.append(
                    QStringLiteral("%1 \"%2\" -> \"%3\" lacks \"%4\"")
                        .arg(text.where, elided(text.english), elided(text.translated), word));
            }
        }
    }
    return strays;
}

// The manual page's texts in English and in one language, as po4a takes them from docs/po.
QList<TranslatedText> manualPage(const QString& language) {
    QFile file(QStringLiteral(VAMBY_DOCS_DIR "/po/%1.po").arg(language));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    static const QRegularExpression quoted(QStringLiteral("^(?:msgid |msgstr )?\"(.*)\"$"));
    QList<TranslatedText> texts;
    QString english;
    QString translated;
    QString* field = nullptr;
    const auto finish = [&] {
        // The header has no English.
        if (!english.isEmpty()) {
            texts.append({QStringLiteral("docs/po/%1.po \"%2\"").arg(language, english.left(40)),
                          english, translated});
        }
        english.clear();
        translated.clear();
    };
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("msgid "))) {
            finish();
            field = &english;
        } else if (line.startsWith(QLatin1String("msgstr "))) {
            field = &translated;
        } else if (!line.startsWith(QLatin1Char('"'))) {
            // Comments, old entries ("#~") and the blank lines between entries.
            field = nullptr;
            continue;
        }
        const QRegularExpressionMatch match = quoted.match(line);
        if (field == nullptr || !match.hasMatch()) {
            continue;
        }
        const QString text = match.captured(1);
        for (qsizetype i = 0; i < text.size(); ++i) {
            QChar c = text[i];
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                c = text[++i];
                c = c == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                    : c == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                            : c;
            }
            field->append(c);
        }
    }
    finish();
    return texts;
}

// The height of the last letter's ink, the colon that ends every counter word.
int colonHeight(const QImage& picture) {
    const auto inkIn = [&](int x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qAlpha(picture.pixel(x, y)) > 0) {
                return true;
            }
        }
        return false;
    };
    int right = picture.width() - 1;
    while (right >= 0 && !inkIn(right)) {
        --right;
    }
    int left = right;
    while (left > 0 && inkIn(left - 1)) {
        --left;
    }
    int top = picture.height();
    int bottom = -1;
    for (int x = std::max(left, 0); x <= right; ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qAlpha(picture.pixel(x, y)) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return bottom - top + 1;
}

QRect inkOf(const QImage& picture) {
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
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
    void shownTextsFollowTheTypography_data();
    void shownTextsFollowTheTypography();
    void translatedTextsFollowTheTypography_data();
    void translatedTextsFollowTheTypography();
    void theDesktopEntryAndMetainfoAreTranslatedWhole_data();
    void theDesktopEntryAndMetainfoAreTranslatedWhole();
    void oneThingHasOneWord_data();
    void oneThingHasOneWord();
    void theManualPageSpeaksTheGamesWords_data();
    void theManualPageSpeaksTheGamesWords();
    void wordPicturesFollowTheLanguage_data();
    void wordPicturesFollowTheLanguage();
    void counterWordsShareOneLetterSize_data();
    void counterWordsShareOneLetterSize();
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

void TranslationsTest::shownTextsFollowTheTypography_data() {
    everyShownTextIsTranslated_data();
}

// What the windows join from their texts, such as a label and its count or the sentences a
// screen reader says, follows the language's typography as each text does.
void TranslationsTest::shownTextsFollowTheTypography() {
    QFETCH(QString, locale);
    QFETCH(WindowOf, windowOf);
    loadTranslations(QLocale(locale));
    GameFixture fixture;
    QWidget* window = windowOf(fixture);
    window->show();
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    QStringList faults;
    for (const auto& [where, text] : shownTexts(window, fixture)) {
        const bool spoken = where.endsWith(QStringLiteral("accessible name")) ||
                            where.endsWith(QStringLiteral("description"));
        for (const QString& fault : typographyFaults(language, text, spoken)) {
            faults.append(QStringLiteral("%1: \"%2\": %3").arg(where, text, fault));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::translatedTextsFollowTheTypography_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"de", "fr", "es"}) {
        QTest::newRow(language) << QString::fromLatin1(language);
    }
}

void TranslationsTest::translatedTextsFollowTheTypography() {
    QFETCH(QString, language);
    QStringList untranslated;
    QList<TranslatedText> texts = translationFile(language);
    QVERIFY(!texts.isEmpty());
    texts += desktopEntry(language, &untranslated);
    texts += metainfo(language, &untranslated);
    QStringList faults;
    for (const TranslatedText& text : texts) {
        QString checked = text.translated;
        // A keyword list is no sentence: its semicolons part the words.
        if (text.where.contains(QStringLiteral("Keywords"))) {
            checked.replace(QLatin1Char(';'), QLatin1Char(','));
        }
        for (const QString& fault : typographyFaults(language, checked)) {
            faults.append(QStringLiteral("%1 \"%2\": %3").arg(text.where, text.translated, fault));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::theDesktopEntryAndMetainfoAreTranslatedWhole_data() {
    translatedTextsFollowTheTypography_data();
}

// A software centre or a launcher shows the English wherever a text lacks its translation: the
// screenshot's caption and the release notes too.
void TranslationsTest::theDesktopEntryAndMetainfoAreTranslatedWhole() {
    QFETCH(QString, language);
    QStringList untranslated;
    const QList<TranslatedText> desktop = desktopEntry(language, &untranslated);
    const QList<TranslatedText> meta = metainfo(language, &untranslated);
    QVERIFY(!desktop.isEmpty());
    QVERIFY(std::any_of(meta.cbegin(), meta.cend(), [](const TranslatedText& text) {
        return text.where.startsWith(QStringLiteral("metainfo caption"));
    }));
    for (const TranslatedText& text : desktop + meta) {
        if (text.translated == text.english) {
            untranslated.append(text.where);
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TranslationsTest::oneThingHasOneWord_data() {
    translatedTextsFollowTheTypography_data();
}

// Every text that names one of the game's things uses the language's one word for it, and a
// text that the game shows in several windows reads the same in each.
void TranslationsTest::oneThingHasOneWord() {
    QFETCH(QString, language);
    QStringList untranslated;
    const QList<TranslatedText> game = translationFile(language);
    QVERIFY(!game.isEmpty());
    const QList<TranslatedText> texts =
        game + desktopEntry(language, &untranslated) + metainfo(language, &untranslated);
    QStringList strays = textsWithoutTheirTerms(language, texts);
    QMap<QString, TranslatedText> first;
    for (const TranslatedText& text : game) {
        if (roomless(language, text)) {
            continue;
        }
        const auto seen = first.constFind(text.english);
        if (seen == first.cend()) {
            first.insert(text.english, text);
        } else if (seen->translated != text.translated) {
            strays.append(
                QStringLiteral("\"%1\" is \"%2\" in %3 but \"%4\" in %5")
                    .arg(text.english, seen->translated, seen->where, text.translated, text.where));
        }
    }
    QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QLatin1Char('\n'))));
}

void TranslationsTest::theManualPageSpeaksTheGamesWords_data() {
    translatedTextsFollowTheTypography_data();
}

// The manual page in a language names the windows' controls, menus and levels as the game
// shows them ("Son coupé", not an older "Muet ?"), uses the glossary's words and the
// language's typography.
void TranslationsTest::theManualPageSpeaksTheGamesWords() {
    QFETCH(QString, language);
    const QList<TranslatedText> manual = manualPage(language);
    QVERIFY(!manual.isEmpty());
    QStringList faults = textsWithoutTheirTerms(language, manual);

    // A caption starts with a capital ("(easy)" is the scores file's, kept in English), and
    // reads the same in every window but the roomless ones.
    QMap<QString, QString> captions;
    for (const TranslatedText& text : translationFile(language)) {
        if (text.where.startsWith(QLatin1String("frm")) && !text.english.contains(u'%') &&
            text.english.front().isUpper() && !roomless(language, text)) {
            captions.insert(text.english, text.translated);
        }
    }
    QVERIFY(captions.contains(QStringLiteral("Mute?")));
    QStringList longestFirst = captions.keys();
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // A caption as a whole: "Ton aus" is not "Ton aus?".
    const auto whole = [](const QString& caption) {
        return QRegularExpression(
            QStringLiteral("(?<![\\w-])%1(?![\\w?!-])").arg(QRegularExpression::escape(caption)),
            QRegularExpression::UseUnicodePropertiesOption);
    };
    for (const TranslatedText& text : manual) {
        // "New Game" holds "Game", the menu's name; what a longer caption took is gone.
        QString english = text.english;
        for (const QString& caption : longestFirst) {
            const QRegularExpression named = whole(caption);
            if (english.contains(named)) {
                english.replace(named, QStringLiteral("\x01"));
                const QString shown = captions.value(caption);
                if (!text.translated.contains(whole(shown))) {
                    faults.append(QStringLiteral("%1 names \"%2\" but lacks \"%3\"")
                                      .arg(text.where, caption, shown));
                }
            }
        }
        for (const QString& fault : typographyFaults(language, text.translated)) {
            faults.append(
                QStringLiteral("%1 \"%2\": %3").arg(text.where, elided(text.translated), fault));
        }
    }
    // A paragraph of the page is long: each fault gets a line of its own.
    for (const QString& fault : faults) {
        qWarning().noquote() << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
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

void TranslationsTest::counterWordsShareOneLetterSize_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<WindowOf>("windowOf");
    const QList<std::pair<const char*, WindowOf>> windows = {
        {"frmMain", [](GameFixture& f) -> QWidget* { return &f.window; }},
        {"frmEnter", [](GameFixture& f) -> QWidget* { return &f.window.enterDialog(); }},
        {"frmWin", [](GameFixture& f) -> QWidget* { return &f.window.winDialog(); }},
    };
    for (const char* locale : {"en_US", "de_DE", "fr_FR", "es_ES"}) {
        for (const auto& [name, windowOf] : windows) {
            QTest::addRow("%s, %s", locale, name) << QString::fromLatin1(locale) << windowOf;
        }
    }
}

// MOVES: and SCORE: stand side by side: their letters are of one size (the colons that end
// them of one height), and every word picture of the window stands centred in its place.
void TranslationsTest::counterWordsShareOneLetterSize() {
    QFETCH(QString, locale);
    QFETCH(WindowOf, windowOf);
    loadTranslations(QLocale(locale));
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    const QString folder =
        QStringLiteral("words/") +
        (language == QLatin1String("en") ? QString() : language + QLatin1Char('/'));
    const auto picture = [&](const char* word) {
        return builtInPicture(folder + QLatin1String(word))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage moves = picture("moves");
    const QImage score = picture("score");
    QVERIFY(!moves.isNull() && !score.isNull());
    GameFixture fixture;
    QWidget* window = windowOf(fixture);
    QList<QImage> shown;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            shown.append(label->pixmap().toImage().convertToFormat(moves.format()));
        }
    }
    QVERIFY(shown.contains(moves));
    QVERIFY(shown.contains(score));
    QCOMPARE(colonHeight(score), colonHeight(moves));
    for (const char* word :
         {"moves", "score", "congratulations", "highscores", "youhaveahighscore"}) {
        const QImage each = picture(word);
        const QRect ink = inkOf(each);
        // The shadow falls a pixel to the right.
        QVERIFY2(std::abs(ink.left() - (each.width() - 1 - ink.right())) <= 2,
                 qPrintable(QStringLiteral("%1 ink %2..%3 of %4")
                                .arg(QLatin1String(word))
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(each.width())));
    }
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
    // Orca reads with the window each label of three words or more that labels nothing, its
    // words split at any space, as "Coups : 1" is in French.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        const QString said = face ? face->text(QAccessible::Name).simplified() : QString();
        if (!label->isVisible() || label->buddy() || !label->pixmap().isNull() ||
            said.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 3) {
            continue;
        }
        QVERIFY2(!first->accessibleDescription().contains(said),
                 qPrintable(said + " / " + first->accessibleDescription()));
    }
}

#include "tst_translations.moc"
