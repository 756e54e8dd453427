#pragma once

// "Statistiken: Geschäftsbuch : Kaufpreiserfassung": the criteria of the
// register of recorded purchase prices (search kind 101): a range of
// registration numbers with their years, or a range of capture dates, and
// the committee code while the codes are in use. The search engine runs it
// (Registrieren) and the result list writes the register.

#include "search/ui/tform_stdsuchform.h"

#include <QDate>

#include <functional>

namespace qz {
struct Dienste;
}

class QLineEdit;
class QRadioButton;
class TBmDateEdit;

class TForm_Statistik_GB_Kaufpreiserfassung : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Statistik_GB_Kaufpreiserfassung(qz::Dienste &dienste, QWidget *owner = nullptr);

    QRadioButton *rbRegNr;
    QLineEdit *ED_RegNr_Von;
    QLineEdit *ED_RegJahr_Von;
    QLineEdit *ED_RegNr_Bis;
    QLineEdit *ED_RegJahr_Bis;
    QRadioButton *rbKaufvertrag;
    TBmDateEdit *Ed_Von;
    TBmDateEdit *ED_Bis;
    QWidget *pnlGAAKennung;

    // The defaults of the range: number 1 of the year of today to 9999 of
    // that year; an empty range edit gets its default back.
    void FormActivate() override;
    void Exit_Edit(QLineEdit *edit);
    QString Vorgabe(const QLineEdit *edit) const;

    // Today (tests set another day).
    static std::function<QDate()> &Heute();

    // Registers the dialog as the criteria window of search kind 101, on
    // the services of the run.
    static void Registrieren(std::function<qz::Dienste *()> dienste);

private:
    int m_jahr;
    qz::Dienste &m_dienste;
};
