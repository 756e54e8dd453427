#pragma once

// The small dialogs of the NHK 2010 dialog: the derivation view of the
// weighted NHK, the picture choice of the building type, the building-size
// assistant, the object-size and flat-size modifications and the list of
// other corrections. Each works on the open NHK 2010 record of DM_NHK2010.

#include "nhk/nhk2010_korrekturen.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>
#include <memory>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class TForm_NHK_2010;
class TQZIBComboEdit;
struct TColumn;

namespace qz {
class Datenbankdienst;
struct Dienste;
class Vertragssitzung;
} // namespace qz

namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

namespace qz::nhk2010 {

// The system folder of the module settings (empty without settings).
QString Systemordner();
// The picture of the building type named so (empty when it has none).
QString Typbild_zum_Typ(Datenbankdienst &datenbank, const QString &typ);
// NHK_BERART of the current building (2 without one).
int Bezugseinheit_des_Gebaeudes(Vertragssitzung &vertrag);
// The message on a type not selectable for the reference unit (empty for
// units other than 1 and 2).
QString Auswahl_Meldung(int bezugseinheit);

} // namespace qz::nhk2010

// --- derivation view ------------------------------------------------------------------------

class TForm_NHK2010_Ermittlung : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Ermittlung(qz::Dienste &dienste, QWidget *owner = nullptr);

    QGroupBox *GroupBox1 = nullptr;
    QTreeWidget *VTNHK2010 = nullptr;
    QLabel *Label20 = nullptr, *Panel3 = nullptr;
    QLineEdit *DBEditWert = nullptr;
    QFrame *PanelHinweis = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    void FormShow() override;
    // Fills the tree and stores the shares of the building part.
    void Baum_Fuellen();
    void Zeige_Hinweis(const QString &flag);

private:
    std::unique_ptr<qz::nhk2010::Hinweiswahl> m_hinweis;
    qz::Dienste &m_dienste;
};

// --- picture choice of the building type ----------------------------------------------------

class TForm_NHK2010_GebaeudeTyp : public TForm_StdDlg
{
    Q_OBJECT
public:
    static constexpr int kBilder = 16;

    explicit TForm_NHK2010_GebaeudeTyp(qz::Dienste &dienste, QWidget *owner = nullptr);

    QString Nutzungsgruppe, Gebaeudeart, Gebaeudetyp;
    QString Gewaehlter_Typ;

    std::array<QFrame *, kBilder> Panel_Pic {};
    std::array<QLabel *, kBilder> Image {};
    std::array<QLabel *, kBilder> Label {};

    void FormShow() override;
    void done(int r) override;
    void Leere_Bilder();
    void Waehle_Bild(int n);
    // The type of the panel or picture is selectable for the building's
    // reference unit (with the message when not).
    bool Pruefe_Auswahl(QObject *control, bool meldung);
    // 1..16 of the highlighted panel, 0 when none.
    int Markiert() const { return m_markiert; }
    int Position() const { return m_position; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    int Nummer(QObject *o) const;
    int m_position = 0;
    int m_markiert = 0;
    qz::Dienste &m_dienste;
};

// --- building-size assistant ------------------------------------------------------------------

class TForm_NHK2010_Assi_BGF : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Assi_BGF(QWidget *owner = nullptr);

    TForm_NHK_2010 *NHK_Dialog = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QTreeWidget *VTNHK2010 = nullptr;
    QLabel *Panel3 = nullptr;

    void FormShow() override;
    void Fuelle_Baum();
    // Nothing when the steps give no factor.
    std::optional<double> Berechne_Korrekturfaktor();

private:
    QString m_gruppentitel;
};

// --- object-size and flat-size modifications --------------------------------------------------

class TForm_NHK2010_Modifizierung : public TForm_StdDlg
{
    Q_OBJECT
public:
    enum class Art { Wohnung, BGF, Wohnung_GR };

    double Vorgabe_Groesse = 0;
    double Groesse_Bewertungsobjekt = 0;

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit7 = nullptr;
    QLabel *Panel1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;

    void FormShow() override;
    void done(int r) override;
    void DBEdit1Exit(bool meldung = true);
    void DBEdit3Exit();
    void Calculate();

protected:
    TForm_NHK2010_Modifizierung(qz::Dienste &dienste, Art art, QWidget *owner);

private:
    // The coefficient of size v in the table of the record's usage group;
    // nothing when the group has no table here or v lies outside.
    std::optional<double> Koeffizient(double v, bool &ohne_tabelle, bool &darunter);
    QString Ergebnisspalte(const char *basis) const;
    Art m_art;
    qz::data::DataSource *m_gebaeude = nullptr;
    qz::Dienste &m_dienste;
};

class TForm_NHK2010_Moddifizierung_Wohnung : public TForm_NHK2010_Modifizierung
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Moddifizierung_Wohnung(qz::Dienste &dienste, QWidget *owner = nullptr)
        : TForm_NHK2010_Modifizierung(dienste, Art::Wohnung, owner)
    { }
};

class TForm_NHK2010_Moddifizierung_BGF : public TForm_NHK2010_Modifizierung
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Moddifizierung_BGF(qz::Dienste &dienste, QWidget *owner = nullptr)
        : TForm_NHK2010_Modifizierung(dienste, Art::BGF, owner)
    { }
};

class TForm_NHK2010_Moddifizierung_Wohnung_GR : public TForm_NHK2010_Modifizierung
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Moddifizierung_Wohnung_GR(qz::Dienste &dienste, QWidget *owner = nullptr)
        : TForm_NHK2010_Modifizierung(dienste, Art::Wohnung_GR, owner)
    { }
};

// --- other corrections --------------------------------------------------------------------------

class TForm_NHK2010_Sonstige : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Sonstige(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2010_Sonstige() override;

    qz::data::DBNavigator *DBNavigator1 = nullptr;
    qz::data::DBTableView *DBGrid1 = nullptr;
    QLineEdit *DBEdit1 = nullptr;

    void FormShow() override;
    void done(int r) override;

private:
    std::unique_ptr<TColumn> m_spalteBez;
    qz::Dienste &m_dienste;
};

class TForm_NHK2010_Sonstige_Edit : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2010_Sonstige_Edit(qz::Dienste &dienste, QWidget *owner = nullptr);

    qz::data::DBNavigator *DBNavigator1 = nullptr;
    TQZIBComboEdit *ComboEdit_BEZ = nullptr;
    QLineEdit *Edit_FAKTOR = nullptr;

private:
    qz::Dienste &m_dienste;
};
