#pragma once

#include <QStringList>

namespace qz::documents {

// The RTF templates this program ships. A document generator puts the ones
// it needs into the template folder when they are missing there, so that an
// office's own, edited templates always take precedence.
class Mitgelieferte_Vorlagen
{
public:
    // The names of the shipped templates.
    static QStringList Namen();
    // Copies each named shipped template into the folder (ending with "/")
    // unless a file of that name exists there; false when one could not be
    // written (the generator's own message about the missing template follows).
    static bool Bereitstellen(const QString &ordner, const QStringList &namen);
    // The same from another folder of the resources (":/gmbvorlagen/").
    static bool Bereitstellen(const QString &ressourcen, const QString &ordner, const QStringList &namen);
};

} // namespace qz::documents
