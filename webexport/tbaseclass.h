#pragma once

// One record of the web-edition export (the contract or one of its
// sub-records): the field table of its kind and one value text per field.
// An empty value is "not set" and not written. Values are filled only
// through the two setters, which translate database texts into the key
// texts of the web edition through the run's key tables and write numbers
// with a decimal point. Fields are addressed by name without regard to
// case; a name the record does not have is ignored.

#include "webexport/zkps_satzarten.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qz::data {
class Field;
}

namespace qz::webexport {

class TZKPS_Schluesseltabellen;

class TBaseClass
{
public:
    TBaseClass(Satzart art, const TZKPS_Schluesseltabellen &tabellen);
    virtual ~TBaseClass() = default;
    TBaseClass(const TBaseClass &) = delete;
    TBaseClass &operator=(const TBaseClass &) = delete;

    Satzart Art() const { return m_art; }
    // The container element of the kind ("t_nebenflaechen"); empty for the
    // contract.
    QString Listenname() const;
    int Anzahl() const { return int(m_beschreibung.Felder.size()); }
    const char *Feldname(int index) const;
    int Feldart(int index) const;
    const QString &Wert(int index) const;
    // The fields that hold a value, by index in ascending order (a record
    // sets few of its fields: only those are kept).
    using Werte = std::vector<std::pair<int, QString>>;
    const Werte &Gesetzte_Werte() const { return m_werte; }
    // The value of a field by name; empty when unset or unknown.
    QString Wert(const QString &feldname) const;
    bool Hat_Feld(const QString &feldname) const { return Index(feldname) >= 0; }
    // Whether any field holds a value.
    bool Hat_Werte() const;

    // Sets a field from a text: a translation through the field's key table
    // replaces it ("kein Wert" leaves the field unset), a number with a
    // decimal comma gets a point; "", "-", "x" and "?" never overwrite a
    // value. Always true.
    bool Setze_Wert(const QString &feldname, const QString &text);
    // Sets a field from a dataset field's display text: a translation, else
    // the text (a floating-point value with the run's decimals); an empty
    // field never overwrites a value. Always true.
    bool Setze_Feldwert(const QString &feldname, const qz::data::Field &feld);

    QString Uebersetze_Schluessel(const QString &feldname, const QString &schluessel) const;
    QString Lese_Steuerung_Besonderheit(const QString &bezeichnung) const;
    // x with exactly n decimals and a decimal point, no grouping.
    static QString Formatiere_Zahl(int n, double x);
    // Whether the text is a number in the German form (decimal comma).
    static bool Ist_Zahl(const QString &text);

protected:
    int Index(const QString &feldname) const;
    // Stores the value of the field at the index (an empty value for a
    // field without one stores nothing).
    void Setze(int index, const QString &wert);

private:
    Satzart m_art;
    const Satzbeschreibung &m_beschreibung;
    const TZKPS_Schluesseltabellen &m_tabellen;
    Werte m_werte;
};

} // namespace qz::webexport
