#pragma once

// "FormAnonymisierung": chooses contracts by registration number and year
// or by contract date, shows the hits, and empties the columns ticked in
// the field tree for good.

#include "dbwart/anonymizer.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qz::dbwart {

class TDM_DBWart;

class TFormAnonymisierung : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAnonymisierung(TDM_DBWart &dm, QWidget *owner = nullptr);
    ~TFormAnonymisierung() override;

    void btnSelektierenClick();
    void Button_AnonymizeClick();
    void RadioButtonClick(QRadioButton *geklickt);
    void VSTChecked(QTreeWidgetItem *knoten);

    TAnonymizer &Anonymizer() { return *m_anonymizer; }
    // The field node of a group caption and field caption; the group node
    // with an empty field caption.
    QTreeWidgetItem *Knoten(const QString &gruppe, const QString &feld = QString()) const;

    // The program runs of the workstations connected to the main database;
    // the question before the run names them.
    std::function<QStringList()> Verbundene_Programme;
    // The question before the run: how many contracts, what goes and who
    // is connected.
    QString Rueckfrage() const;

    QRadioButton *RB_RegNr, *RB_Datum;
    QWidget *Panel_RegNr, *Panel_Datum;
    QLineEdit *edtRegNrVon, *edtRegJahrVon, *edtRegNrBis, *edtRegJahrBis;
    QDateEdit *dtVon, *dtBis;
    QPushButton *btnSelektieren, *Button_Anonymize, *btnClose;
    QTreeWidget *VSTSelect, *VST;
    QLabel *lblAnzahl;
    QGroupBox *GroupBox_Felder;

private:
    void panelSetzen(QWidget *panel, bool an);
    void baueFeldbaum();
    static QDate datum(const QDateEdit *feld);

    std::unique_ptr<TAnonymizer> m_anonymizer;
    bool m_baumGebaut = false;
    bool m_imHaken = false;
};

} // namespace qz::dbwart
