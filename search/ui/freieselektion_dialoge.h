#pragma once

// The sub-dialogs the free selection opens for criteria that do not fit on
// its tabs: the special features of the plot (one dialog for the window's
// whole life, shared with its land and condominium pages, read directly),
// the addresses of the parties, further cadastre data with the centre of a
// radius search, and the public-use areas. The last three are transient:
// the window copies its hidden values in, shows them and copies the texts
// back on OK. The names of the dialogs and their edits are the keys under
// which search profiles keep their values.

#include "search/ui/tform_stdsuchform.h"

#include <QStringList>

class QCheckBox;
namespace qz {
struct Dienste;
}
class TQZ_SearchCombo;
class TQZ_SearchEdit;

class TForm_Suche_Besonderheiten : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suche_Besonderheiten(qz::Dienste &Dienste, QWidget *owner = nullptr);

    // The thirteen criteria edits.
    QList<TQZ_SearchEdit *> Suchedits() const;
    TQZ_SearchEdit *Suchedit(const QString &Name) const;

    void FormShow() override;
    // Closed other than with OK: the texts it had when shown come back.
    void done(int r) override;

private:
    qz::Dienste &m_dienste;
    QStringList m_gemerkt;
};

class TForm_Suche_VKaeufer : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suche_VKaeufer(QWidget *owner = nullptr);

    TQZ_SearchEdit *SE_Kaeufer_Vorname;
    TQZ_SearchEdit *SE_Kaeufer_Nachname;
    TQZ_SearchEdit *SE_Kaeufer_Strasse;
    TQZ_SearchEdit *SE_Kaeufer_Hausnr;
    TQZ_SearchEdit *SE_Kaeufer_PLZ;
    TQZ_SearchEdit *SE_Kaeufer_Ort;
    TQZ_SearchEdit *SE_Kaeufer_Firma;
    QCheckBox *ckb_Kaeufer;
    QCheckBox *ckb_Verkaeufer;
    QCheckBox *ckb_Sonstige;

    // The base reset, then the three party boxes unticked.
    void Zuruecksetzen() override;
};

class TForm_Suchen_Frei_Kataster : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Frei_Kataster(qz::Dienste &Dienste, QWidget *owner = nullptr);

    TQZ_SearchEdit *Suchedit(const QString &Name) const;
    TQZ_SearchEdit *Ed_EntfX;
    TQZ_SearchEdit *Ed_EntfY;
    TQZ_SearchEdit *ED_Radius;
    QCheckBox *CheckBox_Bruchteilseigentum;
    QCheckBox *CheckBox_Hauptflurstueck;

    void FormShow() override;
    // OK with a radius whose centre or radius is no number is refused.
    void done(int r) override;

private:
    qz::Dienste &m_dienste;
};

class TForm_Suche_Gemeinbedarfsflaechen : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suche_Gemeinbedarfsflaechen(QWidget *owner = nullptr);

    TQZ_SearchEdit *SE_Flaeche;
    TQZ_SearchEdit *SE_Ehemalig;
    TQZ_SearchEdit *SE_Zukunft;
    TQZ_SearchCombo *SC_Flaeche;
    TQZ_SearchCombo *SC_Ehemalig;
    TQZ_SearchCombo *SC_Zukunft;
};
