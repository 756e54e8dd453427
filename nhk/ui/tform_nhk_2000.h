#pragma once

// The equipment-related, weighted NHK 2000 per unit of one building: usage
// group, building kind, building type and equipment range are chosen, each
// level of the range gets a weight and its NHK from the modifications
// overview, and the weighted value (whole euros) is the result. With it the
// building-type picture choice and the fixed hints.

#include "core/mainf_anbindung.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qz {
struct Dienste;
}

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace qz::data {
class DataSource;
class DBTableView;
class Query;
} // namespace qz::data

namespace qz::nhk2000 {

using NHK2000_Kontext = qz::mainf::NHK2000_Ermittlung;

// The NHK 2000 equipment-standard form: gets the building kind and the kind
// of the stored shares, hands back the five level weights (luxus first);
// false when cancelled. Empty: not part of this installation.
using Ausstattungsformular =
    std::function<bool(QWidget *besitzer, int gebaeudeart, int gebaeudeart_ausststd, std::array<double, 5> &gewichte)>;

} // namespace qz::nhk2000

class TForm_NHK_2000 : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_NHK_2000(qz::Dienste &dienste, QWidget *owner, const qz::nhk2000::NHK2000_Kontext &kontext);
    ~TForm_NHK_2000() override;

    static qz::nhk2000::Ausstattungsformular Ausstattungsstandard_Formular;

    double NHK_Ergebnis = 0.0;
    int Auswahl_Gebaeudeart_ID = -1;
    std::array<bool, 5> Stufe_Tabelliert {};
    bool Gruppe_Gefunden = false;
    bool Arten_Geladen = false;
    bool Stufen_Geladen = false;
    double Bruttorauminhalt = 0.0;

    QComboBox *ComboBox_Nutzungsgruppe = nullptr, *ComboBox_Gebaeudeart = nullptr, *ComboBox_Standard = nullptr,
              *ComboBox_Gebaeudetyp = nullptr, *ComboBox_Ausstattungsstandard = nullptr;
    QLabel *Label19 = nullptr, *Label24 = nullptr, *Panel3 = nullptr, *Label_Einheit = nullptr;
    std::array<QPushButton *, 5> Button_Stufe {};
    std::array<QLineEdit *, 5> Edit_Gewicht {};
    std::array<QLineEdit *, 5> Edit_Summe {};
    std::array<QLabel *, 5> Label_Stufe_Einheit {};
    QLineEdit *DBEdit13 = nullptr, *CurrencyEdit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *DBCheckBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QTimer *TimerClose = nullptr;

    void FormShow() override;
    void done(int r) override;
    void Berechne_Gewichtung();
    void Setze_Gewichtungsfelder();

private:
    void Anzeigen();
    void Schliessen_Mit(const QString &meldung);
    void Fuelle_Nutzungsgruppen();
    void Nutzungsgruppe_Verlassen();
    void Aktualisiere_Gebaeudearten();
    void Aktualisiere_Standards();
    void Aktualisiere_Gebaeudetypen();
    void Gebaeudeart_Verlassen();
    void Standard_Verlassen();
    void Gebaeudetyp_Verlassen();
    void Bild_Waehlen();
    void Ausstattung_Waehlen();
    void Pruefe_Stufen();
    void Stufe_Ermitteln(int stufe);
    void Setze_Text(const char *feld, const QString &text);
    QStringList m_artIDs, m_stufenIDs, m_typIDs;
    std::array<bool, 5> m_imBereich {};
    bool m_geschlossen = false;
    bool m_nurLesen = false;
    QWidget *m_flaeche = nullptr;
    qz::nhk2000::NHK2000_Kontext m_kontext;
    qz::Dienste &m_dienste;
};

// Building type by picture: the first twelve types of usage group and kind.
class TForm_NHK2000_GebaeudeTyp : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_GebaeudeTyp(qz::Dienste &dienste, QWidget *owner = nullptr);
    QString Gebaeudetyp_Alt;
    QString Nutzungsgruppe;
    QString Gebaeudeart;
    QString Gebaeudetyp_Neu;
    int Auswahl_Nr = 0;

    void FormShow() override;
    void Markiere_Bild(int nr);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::array<QWidget *, 12> m_panels {};
    std::array<QLabel *, 12> m_bilder {};
    std::array<QLabel *, 12> m_texte {};
    qz::Dienste &m_dienste;
};

// The choice of a building kind that has equipment descriptions, for the
// NHK 2000 equipment-standard form when its own kind has none.
class TForm_NHK2000_Nutzungsgruppe : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Nutzungsgruppe(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2000_Nutzungsgruppe() override;
    // in: the group to preselect; out: the chosen kind, -1 after Cancel
    int Gebaeudeart_Ergebnis = -1;
    QList<int> Gruppen_IDs;

    void FormShow() override;
    void done(int r) override;
    void Gruppe_Gewaehlt(int index);

private:
    QWidget *m_gruppen = nullptr;
    class QButtonGroup *m_knoepfe = nullptr;
    qz::data::DBTableView *m_grid = nullptr;
    std::unique_ptr<qz::data::Query> m_arten;
    std::unique_ptr<qz::data::DataSource> m_quelle;
    qz::Dienste &m_dienste;
};

// One of four fixed hints (1-4), OK only.
class TForm_NHK_Hinweis : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_NHK_Hinweis(int hinweis, QWidget *owner = nullptr);
    // The lines of a hint; empty outside 1-4.
    static QStringList Text(int hinweis);
};

namespace qz::nhk2000 {
// Opens the dialog for the building; true with the weighted NHK 2000 after OK.
bool NHK2000_Ermitteln(QWidget *besitzer, Dienste &dienste, const NHK2000_Kontext &kontext, double &ergebnis);
} // namespace qz::nhk2000
