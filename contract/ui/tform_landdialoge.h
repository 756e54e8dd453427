#pragma once

// The land feature dialogs the land pages open: the features dialog with
// its four lists, the single-row entry dialog of one list row, the two
// factor-list dialogs (single plot deductions, other location features of
// agricultural land) and the details of the development state.

#include "contract/ui/tform_zeilendlg.h"
#include "core/dienste.h"

class TQZBitBtn;
class TQZ_DBEdit;
namespace qz::data {
class DataSet;
class DataSource;
class DBTableView;
} // namespace qz::data

// One row of a feature list in its own dialog. On OK a row whose shown
// texts are all empty is thrown away (for the numbered lists that give
// their number back the running number is lowered again), else posted.
class TForm_Besonderheit_Einzel : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    enum Art {
        Verhaeltnisse, // "ungewöhnliche und persönliche Verhältnisse"
        Abw_Teilbereiche, // "abweichende Teilbereiche"
        Besonderheiten, // "sonstige Besonderheiten"
        Besonderheiten_Wert, // "Werteinfluss d. marktangep. Modernisierungskosten"
        Grdst_Abschlag, // "Abschlag"
        Lage_Sonstige, // "Sonstige Angaben zur Lage und zur Erschließung"
    };
    TForm_Besonderheit_Einzel(qz::Dienste &Dienste, Art art, qz::data::DataSource *Quelle, QWidget *owner = nullptr);
    QWidget *Feld(const QString &Spalte) const;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    Art m_art;
    qz::data::DataSource *m_quelle;
};

// "Besonderheiten (Erfassung incl. ggf. Kaufpreisbereinigung)".
class TForm_UBBL_Besonderheiten : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_UBBL_Besonderheiten(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_UBBL_Besonderheiten() override;
    // the help base of the object type
    static int Hilfebasis(int Art);

protected:
    void FormShow() override;
    void done(int r) override;
};

// "Faktor" (single plot deductions) or "Sonstige Angaben zur Lage und zur
// Erschließung" (other location features): a list whose factors combine
// into one factor of the land row.
class TForm_Faktorliste : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    enum Art { Grdst_Abschlag, Lage_Sonstige };
    explicit TForm_Faktorliste(qz::Dienste &Dienste, Art art, QWidget *owner = nullptr);
    qz::data::DBTableView *Grid;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    Art m_art;
};

// "Details (Erschließungszustand)": the four details on the land row.
class TForm_Erschliessung_Details : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    explicit TForm_Erschliessung_Details(qz::Dienste &Dienste, QWidget *owner = nullptr);

protected:
    void FormShow() override;
    void done(int r) override;
};
