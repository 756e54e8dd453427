/*
 * Turns a caught exception into one text of three parts and appends it to the Fehlerliste of the
 * data module.
 */
#include "core/fehlereintrag.h"

#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"

#include <cxxabi.h>
#include <typeinfo>

namespace qz {

void Fehler_Eintragen(TDM_Datenbanken &dm, const QString &kopf, const std::exception &fehler)
{
    int status = 0;
    // The demangled name is allocated with malloc, so it goes back through free once klasse holds
    // its own copy.
    char *name = abi::__cxa_demangle(typeid(fehler).name(), nullptr, nullptr, &status);
    const QString klasse = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(typeid(fehler).name());
    std::free(name);
    QString text = QString::fromUtf8(fehler.what());
    if (auto *x = dynamic_cast<const qz::Exception *>(&fehler))
        text = x->message();
    dm.Fehlerliste << kopf + QStringLiteral("\r\n") + klasse + QStringLiteral("\r\n") + text;
}

} // namespace qz
