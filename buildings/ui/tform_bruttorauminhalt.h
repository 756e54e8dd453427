#pragma once

// The small dialogs of the production cost of the standard building: the
// gross volume from the outer dimensions, the building price index at the
// valuation date, and the window of a practical tip.

#include "buildings/gebaeudewert.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTextBrowser;
class TQZ_DBEdit;

namespace qz {
class Vertragssitzung;
}

class TForm_Bruttorauminhalt : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Bruttorauminhalt(QWidget *owner = nullptr);
    void done(int r) override;
    TQZ_DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9;
    void Check_Berechnung();

protected:
    void showEvent(QShowEvent *e) override;

private:
    qz::buildings::Dacheingabe m_dach;
    bool m_ok = false;
};

class TForm_BPI_Kopie : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BPI_Kopie(qz::Vertragssitzung &Vertrag, QWidget *owner = nullptr);
    QComboBox *dbcb_bpi_basisjahr, *dbcb_gebart;
    QRadioButton *RadioButton1;
    QLabel *Label3;
    // The index table of a kind of building ("Wohngebäude insgesamt" ...).
    static QString Indextabelle(const QString &BPI_Tabelle);
    // The index at the contract date for the lists' base year and table.
    void Index_Ermitteln();
    // Runs the production-cost dialog's index update (set by the opener).
    std::function<void()> Aktualisiere_Baupreisindex;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool c_aktiv = false; // the lists write only once shown
    qz::Vertragssitzung &m_vertrag;
};

// "Praxis-Tipp": shows an RTF tip until the user switches it off.
class TfrmTippFenster : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTippFenster(QWidget *owner = nullptr);
    QTextBrowser *RichEdit1;
    QCheckBox *CheckBox1;
    QPushButton *BitBtn1;
    QString Ordner; // the folder of the tip files
    QString Kennung;

    // The tip is switched off by the user (registry value under the tips key).
    static bool Abgeschaltet(const QString &Kennung);
    // Shows the tip file unless it is switched off; errors are swallowed.
    // Returns whether the window was shown. Zeigen (default: exec) can be
    // replaced for tests.
    static bool Zeige_Tipp(const QString &Datei, const QString &Kennung, const QString &Programmordner = QString(),
                           const std::function<void(TfrmTippFenster &)> &Zeigen = {});

protected:
    void showEvent(QShowEvent *e) override;
};
