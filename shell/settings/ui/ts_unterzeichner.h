#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

class QComboBox;
class QLineEdit;
class TS_Hinweistext;
class TS_UnterzeichnerGrid;

// Settings page "&Unterzeichner": the signers that letters may name
// (function and name, module settings Unterzeichner_Funktionen and
// Unterzeichner_Namen) and the place printed beside them with the date.
//
// At OK the rows are stored in order and rows with two empty cells are
// left out. The store keeps only signers with a function, so a row with a
// name and no function is refused at OK with a message instead of being
// lost without a word.
class TS_Unterzeichner : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Unterzeichner(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    TS_UnterzeichnerGrid *StringGrid_Unterzeichner;
    // The function drop-down laid over a cell of the first column.
    QComboBox *ComboBox_Funktion;
    QLineEdit *Edit_Ortsangabe;
    TS_Hinweistext *Label_Hinweis_Liste;
    TS_Hinweistext *Label_Hinweis_Ort;

    // The twelve functions the drop-down offers besides free text.
    static const QStringList &Funktionen();

    void Beim_Zeigen() override;
    void Laden() override;
    bool Pruefen(QString &meldung, QWidget *&feld) override;
    void Speichern() override;
    void Aktiviert() override;

    // Lays the drop-down over the function cell of the row with the cell's
    // text and focuses it.
    void Zeige_ComboBox(int zeile);
    // Leaving the drop-down: its text goes into the cell under it.
    void ComboBox_Verlassen();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Werte_Fuellen();
    void Zelle_Bearbeiten(int zeile, int spalte);
    int m_comboZeile = -1;
};

TEinstellungsseite *Erzeuge_TS_Unterzeichner(TEinstellungskontext &k, QWidget *parent);
