// The registry's key texts and text values over the INI files of the settings store.
#include "settings/Registry.h"

#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <array>

namespace {

struct Root {
    const char* name;
    quint32 handle;
};

constexpr std::array<Root, 7> kRoots{{
    {"HKEY_CLASSES_ROOT", 0x80000000},
    {"HKEY_CURRENT_USER", 0x80000001},
    {"HKEY_LOCAL_MACHINE", 0x80000002},
    {"HKEY_USERS", 0x80000003},
    {"HKEY_PERFORMANCE_DATA", 0x80000004},
    {"HKEY_CURRENT_CONFIG", 0x80000005},
    {"HKEY_DYN_DATA", 0x80000006},
}};

const char* rootName(quint32 handle) {
    for (const Root& root : kRoots) {
        if (root.handle == handle) {
            return root.name;
        }
    }
    return nullptr;
}

}  // namespace

Registry::WriteBatch::WriteBatch(Registry& registry) : registry_(registry) {
    if (registry_.batches_++ == 0) {
        registry_.batchFailed_ = false;
    }
    for (auto& [root, store] : registry_.stores_) {
        store.hold();
    }
}

Registry::WriteBatch::~WriteBatch() {
    end();
}

bool Registry::WriteBatch::end() {
    if (!ended_) {
        ended_ = true;
        --registry_.batches_;
        for (auto& [root, store] : registry_.stores_) {
            if (!store.release()) {
                registry_.batchFailed_ = true;
            }
        }
    }
    return !registry_.batchFailed_;
}

Registry::Registry(QString folder, MessageBox& messageBox)
    : folder_(std::move(folder)), messageBox_(messageBox) {}

QString Registry::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vamby-zirud");
}

quint32 Registry::FindRoot(const QString& rootName) {
    for (const Root& root : kRoots) {
        if (rootName == QLatin1String(root.name)) {
            return root.handle;
        }
    }
    return 0;
}

void Registry::SplitKey(QString& keyText, quint32& root) {
    root = 0;
    if (!keyText.startsWith(QLatin1String("HKEY_"), Qt::CaseSensitive) ||
        keyText.endsWith(QLatin1Char('\\'))) {
        MessageRequest request;
        request.text = QCoreApplication::translate("Registry", "Incorrect Format:") +
                       QStringLiteral("\n\n") + keyText;
        request.title = QStringLiteral("Vamby-Zirud");
        request.buttons = MessageButtons::Ok;
        messageBox_.ask(request);
        return;
    }
    const qsizetype separator = keyText.indexOf(QLatin1Char('\\'));
    const QString name = separator < 0 ? keyText : keyText.left(separator);
    keyText = separator < 0 ? QString() : keyText.mid(separator + 1);
    root = FindRoot(name);
}

void Registry::MakeKey(QString keyText) {
    quint32 root = 0;
    SplitKey(keyText, root);
    if (root != 0 && !storeOf(root).createKey(keyText)) {
        batchFailed_ = true;
    }
}

QString Registry::ReadValue(QString keyText, const QString& valueName) {
    quint32 root = 0;
    SplitKey(keyText, root);
    if (root == 0) {
        return QString();
    }
    const std::optional<QString> text = storeOf(root).value(keyText, valueName);
    // A text too long to read back whole reads as the error text.
    if (!text || text->toUtf8().size() > kLongestText) {
        return kError;
    }
    // Spaces at the start are dropped; those at the end stay.
    qsizetype start = 0;
    while (start < text->size() && text->at(start) == QLatin1Char(' ')) {
        ++start;
    }
    return text->mid(start);
}

void Registry::WriteValue(QString keyText, const QString& valueName, const QString& value) {
    quint32 root = 0;
    SplitKey(keyText, root);
    if (root != 0 && !storeOf(root).setValue(keyText, valueName, value)) {
        batchFailed_ = true;
    }
}

bool Registry::ValueExists(QString keyText, const QString& valueName) {
    quint32 root = 0;
    SplitKey(keyText, root);
    return root != 0 && storeOf(root).value(keyText, valueName).has_value();
}

IniStore& Registry::storeOf(quint32 root) {
    auto found = stores_.find(root);
    if (found == stores_.end()) {
        const QString file =
            QDir(folder_).filePath(QLatin1String(rootName(root)) + QStringLiteral(".ini"));
        found = stores_.emplace(root, IniStore(file)).first;
        for (int batch = 0; batch < batches_; ++batch) {
            found->second.hold();
        }
    }
    return found->second;
}
