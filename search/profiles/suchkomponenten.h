#pragma once

// How the profile store reaches the components of a criteria form. The store
// is logic and never touches widgets itself: the user-interface library
// installs one implementation that knows the criteria edits, check boxes and
// combo boxes (search/ui/suchprofil_komponenten.cpp). The invisible holders
// of criteria texts (TSearchString) the store handles itself.

#include <QString>

#include <optional>

class QObject;

namespace qz::search {

class Suchkomponenten
{
public:
    virtual ~Suchkomponenten() = default;

    // The value a component stores: nullopt when it is of no stored kind,
    // an empty text when it stores nothing now (empty edit, greyed box).
    virtual std::optional<QString> Wert(const QObject *Komponente) const = 0;
    // Writes a stored value back; false when the component is of no stored
    // kind (a search edit that refuses loading still answers true).
    virtual bool Wert_Setzen(QObject *Komponente, const QString &Wert) const = 0;
    // The item index of a combo box; nullopt for anything else.
    virtual std::optional<int> Index(const QObject *Komponente) const = 0;
    virtual void Index_Setzen(QObject *Komponente, int Index) const = 0;

    // The installed implementation; null until the user interface installs one.
    static const Suchkomponenten *Aktuell();
    // Installs an implementation (not owned); null removes it.
    static void Installieren(const Suchkomponenten *Zugang);
};

// True for a criteria form or an embedded criteria page: the classes
// TForm_StdSuchForm and TForm_StdTS_Suche with their descendants, or an
// object that carries the property "Suchformular" set to true.
bool Ist_Suchformular(const QObject *Objekt);

} // namespace qz::search
