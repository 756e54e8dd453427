#pragma once

// The NHK 2010 dialog of a building or of one type of a building mix: the
// catalogue chain usage group, building kind, building type and standard
// level, the correction factors of the catalogue with their assistants,
// and the three results (weighted NHK, NHK with corrections, the rounded
// value the user may overwrite). It keeps its controls and the NHK 2010
// record of DM_NHK2010 in step and lets the record module compute; on OK
// it stores the catalogue entries and the two shown values and hands back
// the rounded value. The caller sets DM_NHK2010()->Gebaeudeteil before
// creating it; the record and its usage-group list must be open and the
// building current in the buildings module.

#include "nhk/nhk2010_korrekturen.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

#include <array>
#include <functional>

namespace qz {
struct Dienste;
}

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TDM_NHK2010;

namespace qz::data {
class Query;
}

class TForm_NHK_2010 : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK_2010(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK_2010() override;

    // The equipment-standard form of the record's building kind: true with
    // the five level sums on OK. Empty: not part of this installation.
    static std::function<bool(QWidget *besitzer, std::array<double, 5> &anteile)> Standardformular;

    // --- exchanged with the caller ---
    double Bezugsgroesse = 0;
    double NHK_Gerundet = 0;
    double Flaeche_Objektgroesse = 0;

    // --- catalogue chain and results ---
    QComboBox *ComboBox_Nutzungsgruppe, *ComboBox_Gebaeudeart, *ComboBox_Gebaeudetyp, *ComboBox_Ausstattungsstandard;
    QLabel *Label7, *Label20, *Label9, *lbergebnis, *Image1, *Panel3, *Panel6;
    QWidget *PanelNutzAnbau, *PanelGebaeudeart, *Panel_Baujahr;
    QLineEdit *DBEditStandardAlsWert, *CurrencyEdit1;
    QPushButton *Button3, *Button4, *QZBitBtn1, *BitBtn8;
    QTimer *TimerClose;

    // --- correction-factor rows (index by qz::nhk2010::Reihe) ---
    QGroupBox *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    QWidget *PanelKF_Spr;
    std::array<QCheckBox *, qz::nhk2010::kReihen> Haken {};
    std::array<QLineEdit *, qz::nhk2010::kReihen> Faktor {};
    std::array<QPushButton *, qz::nhk2010::kReihen> Assistent {}; // regulation rows, object size, other
    std::array<QPushButton *, qz::nhk2010::kReihen> Hilfe {};
    // the assistant number of each regulation row's button
    std::array<int, qz::nhk2010::kRegelzeilen> Assistent_Nr {};

    void FormShow() override;
    void done(int r) override;

    // --- catalogue chain ---
    void Fuelle_Nutzungsgruppen();
    void ComboBox_NutzungsgruppeExit();
    void Lade_Gebaeudearten();
    void Lade_Gebaeudetypen();
    void Zeige_Gebaeudeart_Panel(const QString &nutzungsgruppe);
    void ComboBox_GebaeudeartExit();
    void ComboBox_GebaeudetypEnter();
    void ComboBox_GebaeudetypChange();
    void ComboBox_GebaeudetypExit();
    void Zeige_Bild_Gebaeudetyp();
    void Zeige_Standard();
    void DBEditStandardAlsWertExit();
    void ComboBox_AusstattungsstandardExit();
    void Setze_Standardwert_Editierbar();
    void Button4Click();
    void Button3Click();
    void QZBitBtn1Click();
    void Sperre_Gebaeudedaten();
    void updatecaption_standardeinordnung();
    void Setze_Schreibschutz();
    // Recomputes the values and shows them.
    void Neu_Berechnen();

    // --- correction-factor rows ---
    void Binde_Datenfelder();
    void Zeige_Korrekturfaktoren();
    void Loesche_Verborgene_Faktoren();
    void Ordne_Gruppen_An(int regel, int eigen);
    double Ermittle_Vorgabefaktor(qz::nhk2010::Reihe reihe);
    void check_korrekturfaktoren();
    // A click on a row's check box (after the box changed).
    void DBCB_OBJGROESSEClick(qz::nhk2010::Reihe reihe);
    void Pruefe_Ausschluss_Objektgroesse(qz::nhk2010::Reihe reihe);
    void QZBB1Click(int zeile);
    double Starte_Assistent(int nummer);
    double Starte_Wohnungsgroessen_Assistent();
    void QZBitBtn_OBJGROESSEClick();
    void QZBitBtn_SonstClick();
    void Setze_Beschriftung_Objektgroesse();

    // The usage-group ID of the record's group.
    int Nutzungsgruppe_ID() const;
    int Bezugseinheit() const;

private:
    void Aufbauen();
    QWidget *Baue_Faktorzeile(QWidget *eltern, qz::nhk2010::Reihe reihe, bool mit_assistent, bool mit_hilfe);
    qz::data::Query &Rec() const;
    bool Nur_Lesen() const;
    int Gebaeudeteil() const;
    QString Gespeicherter_Typ() const;
    void Setze_Typ(const QString &typ);
    void Setze_Feld(const QString &feld, const QVariant &wert);
    int Stufe_der_Box() const;
    void Oeffne_Listenzeile();
    bool Ist_Zeile_Sichtbar(qz::nhk2010::Reihe reihe) const;

    bool m_arten_gelistet = false;
    bool m_gruppe_gefunden = false;
    bool m_oeffnung_fertig = false;
    bool m_erstellt = false;
    bool m_gebunden = false;
    bool m_typ_aendert = false;
    QString m_typ_beim_eintritt;
    int m_stufe_beim_eintritt = -1;
    int m_typindex = -1;
    QStringList m_typ_ids;
    qz::nhk2010::Faktorbelegung m_belegung;
    qz::Dienste &m_dienste;
};

namespace qz::nhk2010 {

// The NHK 2010 dialog for a building part (0 a building of one type, 1 and
// 2 the types of a mix) with the building's reference quantity, as the
// production-cost dialog opens it: true on OK with the rounded value and
// the size of the appraised object a confirmed object-size dialog handed
// back (0 when none).
bool NHK2010_Ermitteln(QWidget *besitzer, Dienste &dienste, int gebaeudeteil, double bezugsgroesse, double &gerundet,
                       double &flaeche_objektgroesse);

} // namespace qz::nhk2010
