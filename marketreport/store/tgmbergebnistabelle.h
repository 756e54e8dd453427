#pragma once

#include "marketreport/store/tdynmatrixneu.h"
#include "marketreport/store/tgmbergebniselement.h"

// The result table of an outline entry: a matrix of cells with heading rows
// at the top and heading columns at the left.
class TGMBErgebnisTabelle : public TDynMatrixNeu<TGMBErgebnisElement>
{
public:
    TGMBErgebnisTabelle(int Zeilen, int Spalten);

    // Every cell without an element gets a new one.
    void Elemente_Anlegen();
    // Cells that stay keep their content.
    void Set_Groesse(int Zeilen, int Spalten) override;
    // Empties every cell; a cell without element raises "Feld ist leer.".
    void Alle_Leeren();
    TGMBErgebnisElement &Element(int Zeile, int Spalte) const;

    int Fixe_Spalten() const { return m_fixeSpalten; }
    int Fixe_Zeilen() const { return m_fixeZeilen; }
    void Set_Fixe_Spalten(int n) { m_fixeSpalten = static_cast<qint16>(n); }
    void Set_Fixe_Zeilen(int n) { m_fixeZeilen = static_cast<qint16>(n); }

    // The table as text: each cell's display text followed by ";", each row
    // followed by "#"; the first row holds the column heads.
    QString Tabellentext() const;

private:
    qint16 m_fixeSpalten = 0;
    qint16 m_fixeZeilen = 0;
};
