// A German desktop (LANG=de_DE.UTF-8, set by CTest) gets the German quit question, with Qt's
// German buttons, from the same start-up call the program makes.
#include "mainwindow/Translations.h"
#include "mainwindow/frmMain.h"
#include "platform/ImagePictureLoader.h"
#include "settings/Registry.h"
#include "widgets/Fonts.h"
#include "widgets/QtMessageBox.h"

#include "common/TestSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class SystemLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void germanDesktopAsksTheQuitQuestionInGerman();
};

void SystemLanguageTest::germanDesktopAsksTheQuitQuestionInGerman() {
    QCOMPARE(qgetenv("LANG"), QByteArray("de_DE.UTF-8"));
    loadGameFonts();
    QCOMPARE(loadTranslations().section(QLatin1Char('_'), 0, 0), QStringLiteral("de"));

    QTemporaryDir folder;
    ScriptedRandom random;
    QtMessageBox messages;
    ScriptedFileDialog files;
    ImagePictureLoader pictures;
    Registry registry(folder.filePath(QStringLiteral("settings")), messages);
    RecordingSound sound;
    int ended = 0;
    frmMain window(
        SessionServices{random, messages, pictures, registry, sound, folder.path(),
                        folder.filePath(QStringLiteral("scores.dat")), [&ended] { ++ended; }},
        files);
    window.Load();
    window.showGame();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title, text;
    QStringList buttons;
    bool answered = false;
    // The question is modal: read it and answer No from inside its own loop.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || answered) {
            return;
        }
        answered = true;
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons()) {
            buttons.append(button->text());
        }
        box->button(QMessageBox::No)->click();
    });
    poll.start(20);
    window.findChild<QPushButton*>(QStringLiteral("cmdQuit"))->click();

    QVERIFY(answered);
    QCOMPARE(text, QStringLiteral("Willst du das Spiel wirklich beenden?"));
    QCOMPARE(title, QStringLiteral("Beenden?"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    QCOMPARE(ended, 0);
    QVERIFY(window.isVisible());
}

QTEST_MAIN(SystemLanguageTest)
#include "tst_systemlanguage.moc"
