#pragma once

// "Beitragsanpassung (Kaufpreis)": the development contributions that adapt
// the purchase price to the standard land value, their sum and the
// adjusted price, on the land row of the open contract.

#include "core/dienste.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QLabel;
class QWidget;
class TQZ_DBEdit;
class TQZIBComboEdit;

class TForm_beitrag : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_beitrag(qz::Dienste &Dienste, QWidget *owner = nullptr);

    TQZ_DBEdit *Edit(const QString &Feld) const;
    // The adjusted price as shown ("#,###,##0.00"); empty when hidden.
    QString Angepasster_Kaufpreis() const;
    // Recomputes the sum and the adjusted price.
    void Berechne();

    // the main window's town information ("Orts-Infodatenbank")
    void Ortsinfo();

    QWidget *Panel_Kaufpreis;
    QWidget *Panel_Angepasst;
    QLabel *Label_Angepasst;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    QList<TQZIBComboEdit *> m_listen;
};
