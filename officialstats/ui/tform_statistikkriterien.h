#pragma once

// Base of the criteria windows of the reports to the upper committee and
// to the statistics bodies: the fields in a form, the suitability choice,
// the committee list (shown only when committee codes are in use) and the
// start of the document dialog for the report's document kind.

#include "widgets/forms/ui/tform_stddlg.h"

namespace qz {
struct Dienste;
}

class QComboBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class TBmDateEdit;

class TForm_Statistikkriterien : public TForm_StdDlg
{
    Q_OBJECT
public:
    // schliessen: the window closes once the document dialog was shown;
    // otherwise it stays open for another report.
    TForm_Statistikkriterien(qz::Dienste &dienste, int suchart, bool bedingtVorgabe, bool schliessen,
                             QWidget *owner = nullptr);

    QRadioButton *rbGeeignetJa;
    QRadioButton *rbGeeignetJaBedingt;
    QComboBox *cbGAAKennung;

    bool Kennungen_Aktiv() const { return m_kennungenAktiv; }
    // The ID of the chosen committee, -1 when committee codes are not in
    // use or none is chosen.
    int Kennung() const;
    // Refuses a missing committee (with its message): false.
    bool Kennung_Pruefen();
    // Refuses a missing committee; otherwise shows the document dialog of
    // the report modally. True when the dialog was shown.
    virtual bool Bericht_Starten();
    // OK (or "&Statistik erzeugen") starts the report.
    void done(int r) override;
    // The user's preset committee (its name in any letter case) is chosen;
    // a preset that names no committee raises qz::Exception. The first field
    // takes the focus.
    void FormShow() override;
    // The committee of the preset name; an empty name chooses none.
    void Voreinstellung_Waehlen(const QString &name);

protected:
    qz::Dienste &m_dienste;
    // The window's own checks before the report starts (after their message).
    virtual bool Eingaben_Pruefen() { return true; }
    QFormLayout *Felder;
    QLineEdit *Zeile(const QString &name, const QString &beschriftung, int breite = 260);
    TBmDateEdit *Datum(const QString &name, const QString &beschriftung);
    // Puts the suitability and committee rows below the fields.
    void Abschliessen();

private:
    void Kennungen_Laden();
    int m_suchart;
    bool m_schliessen;
    QWidget *m_erstes = nullptr;
    bool m_kennungenAktiv = false;
};
