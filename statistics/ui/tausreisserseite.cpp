/*
 * Offers the choice of how outliers are marked and which rows are examined, and passes the start
 * click on as a signal without calculating anything itself. The form that receives it reads the
 * page in two parts: Einstellungen_Lesen gives the band widths and the rows to check, Ausfuehren
 * calls the calculator according to Gewaehlt. Ausfuehren names just the kind of band, so the
 * widths have to reach the calculator separately beforehand.
 */
#include "statistics/ui/tausreisserseite.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Radio buttons with the same parent exclude one another. The two group boxes therefore hold two
// independent choices, and a button moved to another parent would leave its group.
TAusreisserSeite::TAusreisserSeite(QWidget *eltern, bool mitMarkierten)
    : QWidget(eltern)
{
    setObjectName(QStringLiteral("TabAusreisser"));
    auto *v = new QVBoxLayout(this);
    auto *band = new QGroupBox(QStringLiteral("Ausreißer markieren"), this);
    auto *g = new QGridLayout(band);
    rbProzent = new QRadioButton(QStringLiteral("Ausreißer mit +/-"), band);
    rbProzent->setChecked(true);
    edProzent = new QSpinBox(band);
    // Starting at 1 rules out a band of zero width; the same holds for the sigma box.
    edProzent->setRange(1, 9999);
    edProzent->setValue(30);
    rbSigma = new QRadioButton(QStringLiteral("Ausreißer außerhalb"), band);
    edSigma = new QSpinBox(band);
    edSigma->setRange(1, 9);
    edSigma->setValue(3);
    rbAktivieren = new QRadioButton(QStringLiteral("alle Verträge aktivieren"), band);
    rbDeaktivieren = new QRadioButton(QStringLiteral("alle Verträge deaktivieren"), band);
    g->addWidget(rbProzent, 0, 0);
    g->addWidget(edProzent, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("% Abweichung zum Funktionswert deaktivieren"), band), 0, 2);
    g->addWidget(rbSigma, 1, 0);
    g->addWidget(edSigma, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Sigma-Umgebung deaktivieren."), band), 1, 2);
    g->addWidget(rbAktivieren, 2, 0, 1, 3);
    g->addWidget(rbDeaktivieren, 3, 0, 1, 3);
    g->setColumnStretch(2, 1);
    v->addWidget(band);
    auto *pruefen = new QGroupBox(QStringLiteral(" Datensätze prüfen "), this);
    auto *p = new QVBoxLayout(pruefen);
    rbAlle = new QRadioButton(QStringLiteral("alle Datensätze überprüfen (ersetzt manuell deaktivierte Datensätze)"),
                              pruefen);
    rbAlle->setChecked(true);
    rbNichtManuell =
        new QRadioButton(QStringLiteral("nur noch nicht manuell als Ausreißer markierte Datensätze prüfen"), pruefen);
    rbNichtMarkiert = new QRadioButton(
        QStringLiteral("nur noch nicht manuell oder automatisch als Ausreißer markierte Datensätze prüfen"), pruefen);
    // The third choice is hidden rather than left out, so Einstellungen_Lesen can query it without
    // a null test. While hidden it cannot be clicked and stays unchecked.
    rbNichtMarkiert->setVisible(mitMarkierten);
    for (QRadioButton *r : {rbAlle, rbNichtManuell, rbNichtMarkiert})
        p->addWidget(r);
    v->addWidget(pruefen);
    btnAusreisserErmitteln = new QPushButton(QStringLiteral("Ausreißer markieren"), this);
    btnAusreisserErmitteln->setObjectName(QStringLiteral("btnAusreisserErmitteln"));
    Fortschritt = new QProgressBar(this);
    // A new progress bar stands below its minimum and shows no percentage; this makes it begin at
    // 0 %.
    Fortschritt->setValue(0);
    v->addWidget(btnAusreisserErmitteln, 0, Qt::AlignLeft);
    v->addWidget(Fortschritt);
    v->addStretch(1);
    connect(btnAusreisserErmitteln, &QPushButton::clicked, this, &TAusreisserSeite::Starten);
}

TAusreisserSeite::Auftrag TAusreisserSeite::Gewaehlt() const
{
    if (rbSigma->isChecked())
        return Auftrag::Sigma;
    if (rbAktivieren->isChecked())
        return Auftrag::Aktivieren;
    if (rbDeaktivieren->isChecked())
        return Auftrag::Deaktivieren;
    // The percentage band is the fallback and also the button checked at the start.
    return Auftrag::Prozent;
}

// Both widths are written whichever band is chosen. An untouched page gives Prozent 30, Sigma 3
// and Alle.
void TAusreisserSeite::Einstellungen_Lesen(Regressionseinstellungen &e) const
{
    e.Prozent = edProzent->value();
    e.Sigma = edSigma->value();
    e.Pruefmodus = rbNichtMarkiert->isChecked()  ? Regressionseinstellungen::Nicht_Markiert
                   : rbNichtManuell->isChecked() ? Regressionseinstellungen::Nicht_Manuell
                                                 : Regressionseinstellungen::Alle;
}
