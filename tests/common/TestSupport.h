// Scripted stand-ins for the platform services, shared by the tests.
#pragma once

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SoundService.h"
#include "platform/random/Random.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <random>

// Draws from a script, then from a seeded generator when the script runs out.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(QList<double> script = {}, unsigned seed = 1)
        : script_(std::move(script)), generator_(seed) {}
    double next() override;
    // Draws to take before the rest of the script.
    void queue(const QList<double>& draws) { script_ = draws + script_; }

private:
    QList<double> script_;
    std::mt19937_64 generator_;
};

// Records every message and answers from a script (Yes or Ok when the script runs out).
class ScriptedMessageBox : public MessageBox {
public:
    MessageAnswer ask(const MessageRequest& request) override;

    QList<MessageRequest> asked;
    QList<MessageAnswer> answers;
};

// What the player is told when an Ok of the options could not store the settings.
inline const MessageRequest kSettingsSaveError{
    QStringLiteral("The settings could not be saved!\nYour tile choice stays until the game is "
                   "closed."),
    QStringLiteral("Error"), MessageButtons::Ok, MessageIcon::Warning};

// Answers the file dialog from a script; nothing left in it means the player cancels.
class ScriptedFileDialog : public FileDialog {
public:
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;

    QList<FileDialogRequest> asked;
    QList<std::optional<QString>> answers;
};

// Records the paths of the cues requested.
class RecordingSound : public SoundService {
public:
    void play(const QString& path) override { played.append(path); }

    QStringList played;
};
