/*
 * Keeps a matrix in which each cell owns an element, so that readers need not deal with unset
 * cells. Creating and resizing both end in Elemente_Anlegen, which fills only the gaps.
 */
#include "marketreport/store/tgmbergebnistabelle.h"

TGMBErgebnisTabelle::TGMBErgebnisTabelle(int Zeilen, int Spalten)
    : TDynMatrixNeu(Zeilen, Spalten)
{
    // Needed although Set_Groesse does the same: during the base constructor the virtual call
    // reaches the base version, which leaves new cells without an element.
    Elemente_Anlegen();
}

void TGMBErgebnisTabelle::Elemente_Anlegen()
{
    for (int s = 1; s <= Spaltenanzahl(); ++s)
        for (int z = 1; z <= Zeilenanzahl(); ++z)
            if (!Get_Objekt(z, s))
                Set_Objekt(z, s, std::make_unique<TGMBErgebnisElement>());
}

void TGMBErgebnisTabelle::Set_Groesse(int Zeilen, int Spalten)
{
    TDynMatrixNeu::Set_Groesse(Zeilen, Spalten);
    Elemente_Anlegen();
}

void TGMBErgebnisTabelle::Alle_Leeren()
{
    for (int s = 1; s <= Spaltenanzahl(); ++s)
        for (int z = 1; z <= Zeilenanzahl(); ++z) {
            TGMBErgebnisElement *e = Get_Objekt(z, s);
            if (!e)
                throw qz::EConvertError(QStringLiteral("Feld ist leer."));
            e->Leeren();
        }
}

TGMBErgebnisElement &TGMBErgebnisTabelle::Element(int Zeile, int Spalte) const
{
    TGMBErgebnisElement *e = Get_Objekt(Zeile, Spalte);
    if (!e)
        throw qz::EConvertError(QStringLiteral("Feld ist leer."));
    return *e;
}

QString TGMBErgebnisTabelle::Tabellentext() const
{
    QString t;
    for (int z = 1; z <= Zeilenanzahl(); ++z) {
        // Two rows of two cells give "a;b;#c;d;#"; the separators also follow the last cell and
        // the last row.
        for (int s = 1; s <= Spaltenanzahl(); ++s)
            t += Element(z, s).Get_Anzeigetext() + u';';
        t += u'#';
    }
    return t;
}
