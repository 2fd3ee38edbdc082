// The settings store as the registry's three text-value operations under full key texts.
#pragma once

#include "settings/IniStore.h"

#include <QString>

#include <map>

class MessageBox;

// Keys are addressed as "HKEY_LOCAL_MACHINE\Software\Zolm\Vamby-Zirud": a root name, then the
// sub-key. Each root is one file in the store's folder. Nothing is ever reported to the caller
// but the text that ReadValue returns; the one message shown is the key-format message.
class Registry {
public:
    // The texts ReadValue gives for a failed read; a key text that names no root reads as the
    // null text.
    static inline const QString kError = QStringLiteral("Error");
    // Texts of more bytes than this do not read back whole.
    static constexpr int kLongestText = 254;

    // While a batch is open, what MakeKey and WriteValue change is kept and reaches each
    // root's file in one write, when the batch ends.
    class WriteBatch {
    public:
        explicit WriteBatch(Registry& registry);
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

        // Ends the batch now; true when every change made in it (and in the batches around
        // it, so far) reached its file.
        bool end();

    private:
        Registry& registry_;
        bool ended_ = false;
    };

    Registry(QString folder, MessageBox& messageBox);

    // Where the game keeps its store: the user's configuration folder.
    static QString defaultFolder();

    // The root handle of a root name, compared exactly; 0 when it is not one of the seven.
    static quint32 FindRoot(const QString& rootName);

    // Checks the form of the key text and splits it: afterwards keyText holds the sub-key and
    // root the root handle. A key text of the wrong form shows the "Incorrect Format:" message
    // and leaves root 0, as does an unknown root name (silently).
    void SplitKey(QString& keyText, quint32& root);

    // Creates the key and any missing keys above it.
    void MakeKey(QString keyText);
    // The stored text without its leading spaces; "Error" for a missing key or value or a text
    // of more than 254 bytes; the null text when the key text names no root.
    QString ReadValue(QString keyText, const QString& valueName);
    // Stores the text under an existing key; never creates the key.
    void WriteValue(QString keyText, const QString& valueName, const QString& value);
    // Whether the value is stored, so that a caller can tell a missing value from a stored
    // "Error".
    bool ValueExists(QString keyText, const QString& valueName);

private:
    IniStore& storeOf(quint32 root);

    QString folder_;
    MessageBox& messageBox_;
    std::map<quint32, IniStore> stores_;
    int batches_ = 0;
    // A MakeKey or WriteValue of the outermost open batch that stored nothing.
    bool batchFailed_ = false;
};
