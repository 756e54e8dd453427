#pragma once

// The pages docked into the tab "Ergebnisübersicht" of the contract entry
// window, and their base TForm_StdTSClient: a borderless page that fills
// its parent.

#include "core/dienste.h"
#include "widgets/forms/ui/tform_std.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;

namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data
namespace qz::fb {
class Transaction;
}

// A page docked into a tab of the entry window, with the entry window's
// services.
class TForm_StdTSClient : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_StdTSClient(qz::Dienste &Dienste, QWidget *owner = nullptr);

protected:
    qz::Dienste &m_dienste;
};

// One row of a result page: caption, field of the contract row (Quelle 0),
// the land row (1), the cost-value row (2), the building row (3), the
// comparison-value row (4) or the condominium row (5), unit. A row without
// field (Quelle -1) opens a group under its caption.
struct Ergebniszeile {
    const char *Caption;
    int Quelle;
    const char *Feld;
    const char *Einheit;
};

// The land result pages: the rows of their table on one disabled panel;
// they open the land rows on show and close them on close.
class TFormErgebnisuebersichtLand : public TForm_StdTSClient
{
    Q_OBJECT
public:
    TFormErgebnisuebersichtLand(qz::Dienste &Dienste, const QString &Caption, const QList<Ergebniszeile> &Zeilen,
                                QWidget *owner = nullptr);
    TQZ_DBEdit *Edit(const QString &Feld) const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // Runs the conversion of the price to the standard land value for an
    // editable contract, swallowing its errors.
    void Preis_Umrechnen();

    QWidget *Panel;
    QGridLayout *Raster;
    int m_zeile = 0;
};

class TFormErgebnisuebersichtUnbebautesBaureifesLand : public TFormErgebnisuebersichtLand
{
    Q_OBJECT
public:
    explicit TFormErgebnisuebersichtUnbebautesBaureifesLand(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TFormErgebnisuebersichtUnbebautesBaureifesLand() override;

    QCheckBox *cbZuschlaege;
    QRadioButton *rbBasisBRW;
    QRadioButton *rbBRW;
    QGroupBox *gbNormiert;
    TQZ_DBLookupComboBox *Beitraege[3];

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::data::Query> m_beitraege;
    qz::data::DataSource *m_beitraegeQuelle;
};

class TFormErgebnisuebersichtLandForstwirtschaft : public TFormErgebnisuebersichtLand
{
    Q_OBJECT
public:
    explicit TFormErgebnisuebersichtLandForstwirtschaft(qz::Dienste &Dienste, QWidget *owner = nullptr);
    // the upper and lower kind of use
    TQZ_DBLookupComboBox *Nutzungsart[2];

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
};

class TFormErgebnisuebersichtBleibendeGBF : public TFormErgebnisuebersichtLand
{
    Q_OBJECT
public:
    // Variante 1 shows the reduced page (agreed and cleaned price only).
    explicit TFormErgebnisuebersichtBleibendeGBF(qz::Dienste &Dienste, int Variante, QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
};

// The result pages of built-up plots and of condominium: two columns of
// groups with the values of the income and cost approaches and the
// comparison factors.
class TFormErgebnisuebersichtObjekt : public TForm_StdTSClient
{
    Q_OBJECT
public:
    TFormErgebnisuebersichtObjekt(qz::Dienste &Dienste, const QString &Caption, const QList<Ergebniszeile> &Links,
                                  const QList<Ergebniszeile> &Rechts, QWidget *owner = nullptr);
    TQZ_DBEdit *Edit(const QString &Feld) const;
    QLabel *lblBRIBGFuR_Nenner;
    QLabel *lblBRIBGFuR_Einheit;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    // the divisor and unit of the cleaned price per volume or area
    void Einheit_Setzen();
};

class TFormErgebnisuebersichtBebauteGrundstuecke : public TFormErgebnisuebersichtObjekt
{
    Q_OBJECT
public:
    explicit TFormErgebnisuebersichtBebauteGrundstuecke(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TFormErgebnisuebersichtWohnungsTeileigentum : public TFormErgebnisuebersichtObjekt
{
    Q_OBJECT
public:
    explicit TFormErgebnisuebersichtWohnungsTeileigentum(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TFormErgebnisuebersichtWohnungsTeileigentum() override;
    TQZ_DBLookupComboBox *Teilmarkt;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::data::Query> m_teilmaerkte;
};

extern QPointer<TFormErgebnisuebersichtBebauteGrundstuecke> FormErgebnisuebersichtBebauteGrundstuecke;
extern QPointer<TFormErgebnisuebersichtWohnungsTeileigentum> FormErgebnisuebersichtWohnungsTeileigentum;
extern QPointer<TFormErgebnisuebersichtUnbebautesBaureifesLand> FormErgebnisuebersichtUnbebautesBaureifesLand;
extern QPointer<TFormErgebnisuebersichtLandForstwirtschaft> FormErgebnisuebersichtLandForstwirtschaft;
extern QPointer<TFormErgebnisuebersichtBleibendeGBF> FormErgebnisuebersichtBleibendeGBF;

namespace qz::contract {
// Registers the result pages with the entry window.
void Ergebnisseiten_Registrieren();
} // namespace qz::contract
