#pragma once

#include "widgets/controls/tqzfarbverlauf.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TStatistikmodulBerechnungspalten;
class TStatistikmodulKlassenliste;

// "Klassenbildung": divides one column of the value matrix into classes,
// automatically in equal widths or by hand (adding, removing, editing the
// bounds in place), on a working copy of the matrix's class list that OK
// writes back.
class TForm_StatistikmodulKlassenbildung : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_StatistikmodulKlassenbildung(QWidget *owner, TStatistikmodulBerechnungspalten &matrix);
    ~TForm_StatistikmodulKlassenbildung() override;

    QComboBox *cbFeldauswahl;
    QPushButton *Button1; // "auswählen"
    QPushButton *Button2; // "zurücksetzen"
    QFrame *Panel2;
    QPushButton *ButtonKlassenbildung;
    QSpinBox *JvSpinEdit1;
    QAction *ActionAdd;
    QAction *ActionDelete;
    QTreeWidget *vtKlassenbildung;
    QPushButton *BitBtn4; // "Einstell&ungen"

    TStatistikmodulKlassenliste &Arbeitskopie() const { return *m_kopie; }

    void FormShow() override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    void Auswaehlen();
    void Zuruecksetzen();
    void Automatisch_Bilden();
    void Klasse_Hinzufuegen();
    void Klasse_Entfernen();
    void Einstellungen();

private:
    void Baum_Aufbauen();
    // The bounds shown anew after an edit (the rows and the focus stay).
    void Texte_Aktualisieren();
    void Faerben();
    int Fokussierte_Klasse() const;

    TStatistikmodulBerechnungspalten &m_matrix;
    std::unique_ptr<TStatistikmodulKlassenliste> m_kopie;
    QList<int> m_spalten; // entry of cbFeldauswahl -> matrix column
    TQZFarbverlauf m_verlauf;
};
