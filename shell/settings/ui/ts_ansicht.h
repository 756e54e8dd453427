#pragma once

#include "core/tstandardeinstellungen.h"
#include "shell/settings/ui/teinstellungsseite.h"

#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class TQZBitBtn;

// Settings page "&Ansicht": colours and fonts of the input, mandatory,
// result and hint fields of all windows, the balloon of the extendable
// selection fields, and the colours of tables (standard settings, cached).
// Colours and fonts are picked in the colour dialog; the samples show them
// until OK stores them.
class TS_Ansicht : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Ansicht(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    // --- field formats ------------------------------------------------------------------
    enum Feld { Eingabefelder, Mussfelder, Ergebnisfelder, Hinweistexte, Feldanzahl };
    struct Muster {
        QString Schrift; // input and result fields only
        qint32 VG = 0; // settings colours (see core/tstandardeinstellungen.h)
        qint32 HG = 0;
        friend bool operator==(const Muster &, const Muster &) = default;
    };
    std::array<Muster, Feldanzahl> Felder;
    std::array<TQZBitBtn *, Feldanzahl> Bt_Feld;
    std::array<TQZBitBtn *, Feldanzahl> Bt_Feld_Vorgabe;
    QLineEdit *Edit_Muster_Eingabe;
    QComboBox *ComboBox_Muster_Eingabe;
    QLineEdit *Edit_Muster_Muss;
    QLineEdit *Edit_Muster_Ergebnis;
    QLabel *Label_Muster_Hinweis;
    QCheckBox *CheckBox_ShowHintComboEdit;

    // --- table colours ------------------------------------------------------------------
    enum Element {
        Titelzeile,
        Spaltenbeschriftung1,
        Spaltenbeschriftung2,
        Zeilenbeschriftung,
        Aktuelle_Zelle,
        Gerade_Zeilen,
        Ungerade_Zeilen,
        Hintergrund,
        Elementanzahl
    };
    qz::TableColours Tabelle; // as the sample table shows them
    std::array<TQZBitBtn *, Elementanzahl> Bt_Element;
    std::array<TQZBitBtn *, 3> Bt_Farbschema;
    QFrame *Panel_Tabelle;
    // The labels and boxes of each element in the sample table.
    std::array<QList<QLabel *>, Elementanzahl> Element_Muster;

    void Beim_Zeigen() override;
    void Laden() override;
    void Speichern() override;

    // A field button, an element button or a label of the sample table.
    void FarbAuswahl(QObject *sender);
    void Setze_Vorgabewerte(QObject *knopf);
    // The colours of scheme 1, 2 or 3.
    void Farbschema_Tabelle(int schema);
    static qz::TableColours Farbschema(int schema);
    // The defaults of a field row.
    static Muster Vorgabe(Feld feld);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void Feld_Zeigen(Feld feld);
    void Tabelle_Zeigen();
    void Feld_Farbauswahl(Feld feld);
    void Element_Farbauswahl(Element element);
};

TEinstellungsseite *Erzeuge_TS_Ansicht(TEinstellungskontext &kontext, QWidget *parent);
