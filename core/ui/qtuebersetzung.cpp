/*
 * Loads the catalogue named qtbase_ plus the language, such as qtbase_de, from Qt's translations
 * folder; the application object owns the translator, which must outlive this call.
 */
#include "core/ui/qtuebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool qz::Qt_Uebersetzung_Laden(const QString &sprache)
{
    auto *uebersetzer = new QTranslator(QCoreApplication::instance());
    if (!uebersetzer->load(QStringLiteral("qtbase_") + sprache, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzer;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzer);
    return true;
}
