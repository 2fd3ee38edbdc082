// The game's translations, built in as resources, and Qt's, from the system's folder.
#include "mainwindow/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(std::unique_ptr<QTranslator> translator) {
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
}

}  // namespace

QString loadTranslations(const QLocale& locale) {
    for (const auto& translator : installed()) {
        QCoreApplication::removeTranslator(translator.get());
    }
    installed().clear();

    // The default locale picks the word pictures of the language (or the English ones).
    QLocale::setDefault(QLocale(QLocale::English));
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English) {
            return {};
        }
        auto game = std::make_unique<QTranslator>();
        if (!game->load(language, QStringLiteral("vamby-zirud"), QStringLiteral("_"),
                        QStringLiteral(":/translations"))) {
            continue;
        }
        QString loaded = game->language();
        install(std::move(game));
        QLocale::setDefault(language);
        // Without Debian's Qt translations the message boxes keep Qt's English buttons.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            install(std::move(qt));
        }
        return loaded;
    }
    return {};
}
