/*
 * Builds a menu dialog from a list of groups and turns a click into a number. Each button stores
 * its code in Auswahl and accepts the dialog, so the caller reads Auswahl after exec(). As 0 also
 * stands for closing without a choice, button codes should differ from 0.
 */
#include "derivations/ui/tform_ableitungsmenue.h"

#include "derivations/ui/tagesindexfelder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Ableitungsmenue::TForm_Ableitungsmenue(const QString &Caption, int Hilfekontext, const QString &Hinweis,
                                             const QList<Gruppe> &Gruppen, QWidget *owner)
    : TForm_StdDlg(owner)
{
    setWindowTitle(Caption);
    setProperty("HelpContext", Hilfekontext);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    l->addWidget(Gelber_Hinweis(Hinweis, flaeche));
    auto *raster = new QGridLayout;
    int nr = 0;
    for (const Gruppe &g : Gruppen) {
        auto *box = new QGroupBox(QString::fromUtf8(g.Titel), flaeche);
        box->setObjectName(QStringLiteral("GroupBox%1").arg(nr + 1));
        auto *bl = new QVBoxLayout(box);
        for (const Knopf &k : g.Knoepfe) {
            auto *b = new QPushButton(QString::fromUtf8(k.Caption), box);
            b->setObjectName(QStringLiteral("Button_%1").arg(k.Code));
            b->setProperty("Code", k.Code);
            b->setMinimumWidth(230);
            b->setMinimumHeight(b->sizeHint().height());
            bl->addWidget(b);
            // The code is captured by value because k refers to the caller's list, which need not
            // exist any more when the click comes. Auswahl is set before accept() so that it is
            // valid once exec() returns.
            connect(b, &QPushButton::clicked, this, [this, c = k.Code] {
                Auswahl = c;
                accept();
            });
        }
        bl->addStretch(1);
        // Fills two columns row by row: the third group has nr 2 and lands in row 1, column 0.
        raster->addWidget(box, nr / 2, nr % 2);
        ++nr;
    }
    l->addLayout(raster);
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_OK->setVisible(false);
    Button_Cancel->setText(QStringLiteral("S&chliessen"));
}

// Relies on the object name given in the constructor, so both patterns must be changed together.
QAbstractButton *TForm_Ableitungsmenue::Knopf_Von(int Code) const
{
    return findChild<QAbstractButton *>(QStringLiteral("Button_%1").arg(Code));
}
