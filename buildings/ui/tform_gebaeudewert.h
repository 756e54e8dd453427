#pragma once

// The value of the current building in the cost approach: the
// differentiated value with its chain, the lump sum, the incidental costs
// and the age depreciation with its hint. Each dialog edits the building
// row of the buildings data module; every derived value comes from the
// value chain.

#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class Sicherungspunkt;
class TQZ_DBEdit;
class TQZIBComboEdit;

namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
class DataSource;
} // namespace qz::data

// Base of the building dialogs: the building row is put into editing when
// the dialog is shown on a writable contract, and what was not confirmed
// is cancelled when it closes in any way: back to the savepoint set when
// it was shown, with all rows it posted meanwhile. It holds the services of
// the entry window for what it opens and reads.
class TForm_Gebaeudedialog : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Gebaeudedialog(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Gebaeudedialog() override;
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    qz::data::DataSet &Gebaeude() const;
    qz::data::DataSource *Quelle() const;
    // The changes of the dialog stay (no cancel at closing).
    bool Bestaetigt = false;
    // Stays open: OK writes and then closes itself.
    void OK_Selbst();
    virtual void OK_Klick() { done(1); }
    qz::Dienste &m_dienste;

private:
    std::unique_ptr<Sicherungspunkt> m_sicherung;
};

class TForm_Gebaeudewert : public TForm_Gebaeudedialog
{
    Q_OBJECT
public:
    // The building's value and kind before the dialog opened.
    TForm_Gebaeudewert(qz::Dienste &Dienste, double Vorheriger_Wert, int Vorherige_Art, QWidget *owner = nullptr);

    QPushButton *Button_Normgebaeude, *Button_BBW, *Button_BBZ, *Button_BEW, *Button_BEZ, *Button_BNK, *Button_AWM;
    QLabel *Label_Faktor;
    QWidget *Zeile_BNK;
    void Layout_Setzen();
    void Faktor_Anzeigen();

protected:
    void showEvent(QShowEvent *e) override;
    void OK_Klick() override;

private:
    void Bauteile(int Art);
    void Neu_Berechnen();
    double m_wert;
    int m_art;
};

class TForm_Gebaeude_Pauschal : public TForm_Gebaeudedialog
{
    Q_OBJECT
public:
    TForm_Gebaeude_Pauschal(qz::Dienste &Dienste, double Vorheriger_Wert, int Vorherige_Art, QWidget *owner = nullptr);
    TQZ_DBEdit *Edit_Wert;
    TQZIBComboEdit *Bezeichnung;

protected:
    void showEvent(QShowEvent *e) override;
    void OK_Klick() override;

private:
    double m_wert;
    int m_art;
};

class TForm_Baunebenkosten : public TForm_Gebaeudedialog
{
    Q_OBJECT
public:
    explicit TForm_Baunebenkosten(qz::Dienste &Dienste, QWidget *owner = nullptr);
    TQZ_DBEdit *Edit_Proz;
    QPushButton *Button_Tabelle;
    void Berechne();

protected:
    void OK_Klick() override;
};

class TForm_Alterswertminderung : public TForm_Gebaeudedialog
{
    Q_OBJECT
public:
    explicit TForm_Alterswertminderung(qz::Dienste &Dienste, QWidget *owner = nullptr);
    QComboBox *Modell;
    TQZ_DBEdit *Edit_GND, *Edit_Alter, *Edit_RND_Alt, *Edit_RND, *Edit_Proz;
    QLabel *Label_Faktor;
    QPushButton *Button_GND, *Button_RND;
    // The hint of a negative remaining life (replaced in tests).
    std::function<void()> Hinweis_Zeigen;

    // Leaving GND or the age; leaving a remaining life; the model list.
    void GND_Alter_Verlassen(bool Alter_Eingegeben);
    void RND_Verlassen();
    void Modell_Gewaehlt(int Index);
    void GND_Assistent();

protected:
    void showEvent(QShowEvent *e) override;
    void OK_Klick() override;

private:
    void Faktor_Anzeigen();
    void Negative_RND();
};
