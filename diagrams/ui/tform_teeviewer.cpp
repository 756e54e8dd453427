/*
 * Displays a chart file and offers actions that change only how it looks on screen. The
 * constructor sets up an empty chart and a toolbar from a table of names, captions and functions;
 * the toolbar stays disabled until Laden has succeeded. Several actions share one pattern: read
 * the settings from the chart, change a value and apply the whole set again. Nothing is kept
 * beside the chart itself, so each click continues from its current state.
 */
#include "diagrams/ui/tform_teeviewer.h"

#include "core/dialogs.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "diagrams/charteinstellungen.h"
#include "diagrams/diagrammdatei.h"
#include "diagrams/ui/chartbindung.h"
#include "diagrams/ui/tdiagrammchart.h"
#include "diagrams/ui/tformchartkonfig.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using namespace qz;
using namespace qz::diagrams;

TForm_TeeViewer::TForm_TeeViewer(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_TeeViewer"));
    setWindowTitle(QStringLiteral("Diagramm-Datei öffnen (*.tee)"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    l->setContentsMargins(0, 0, 0, 0);
    TeeCommander1 = new QToolBar(flaeche);
    TeeCommander1->setObjectName(QStringLiteral("TeeCommander1"));
    Chart1 = new TDiagrammChart(flaeche);
    // The window starts without series or axis titles, so nothing that could pass for data is
    // visible before a file is loaded.
    Chart1->Reihen_Entfernen();
    Chart1->Setze_Achsentitel(QString(), QString());
    Chart1->setMinimumSize(560, 380);
    {
        // no title and a gradient background
        Charteinstellungen e = Chart_Lesen(Chart1->chart());
        e.Titel.Zeilen.clear();
        e.Verlauf = true;
        e.Startfarbe = 0xFFF4F4;
        e.Endfarbe = 0xFFFFFF;
        Chart_Anwenden(Chart1->chart(), e);
    }
    const struct {
        const char *name, *text;
        std::function<void()> was;
    } aktionen[] = {
        {"AktionDrucken", "Drucken",
         [this] {
             QPrinter drucker;
             QPrintDialog d(&drucker, this);
             // A cancelled dialog returns before the painter exists, because creating a painter on
             // the printer already starts the print job.
             if (d.exec() != QDialog::Accepted)
                 return;
             // Declared after the printer and so destroyed before it; the end of the painter
             // finishes the job while the printer still exists.
             QPainter p(&drucker);
             Chart1->render(&p);
         }},
        {"Aktion3D", "3D",
         [this] {
             Charteinstellungen e = Chart_Lesen(Chart1->chart());
             e.Dreid = !e.Dreid;
             Chart_Anwenden(Chart1->chart(), e);
         }},
        {"AktionKopieren", "Kopieren", [this] { QApplication::clipboard()->setPixmap(Chart1->grab()); }},
        {"AktionTiefe", "Tiefe",
         [this] {
             Charteinstellungen e = Chart_Lesen(Chart1->chart());
             // Grows in steps of 15 up to 100 and then starts over at 1: 1, 16, 31, 46, 61, 76,
             // 91, 100, 1.
             e.Tiefe = e.Tiefe >= 100 ? 1 : std::min(100, e.Tiefe + 15);
             Chart_Anwenden(Chart1->chart(), e);
         }},
        {"AktionBearbeiten", "Bearbeiten",
         [this] {
             TFormChartKonfig dlg(this, Chart1, Chart1->Steuerung());
             dlg.exec();
         }},
        {"AktionVerschieben", "Verschieben", [this] { Chart1->Verschieben(true, 10); }},
        {"AktionNormal", "Normal", [this] { Chart1->Standardansicht(); }},
        {"AktionRotieren", "Rotieren",
         [this] {
             Charteinstellungen e = Chart_Lesen(Chart1->chart());
             e.Orthogonal = false;
             // Turns back by 15 per click within 270 to 360: 360, 345, 330, 315, 300, 285, 270,
             // then 360 again. A stored value below 270 also jumps to 360 at the first click.
             e.Rotation = e.Rotation <= 270 ? 360 : e.Rotation - 15;
             Chart_Anwenden(Chart1->chart(), e);
         }},
        {"AktionZoom", "Zoom", [this] { Chart1->Zoomen(1.2); }},
    };
    for (const auto &a : aktionen) {
        QAction *x = TeeCommander1->addAction(QString::fromUtf8(a.text));
        x->setObjectName(QString::fromLatin1(a.name));
        // The function is copied into the lambda because the table is local to the constructor and
        // gone by the time a button is pressed.
        connect(x, &QAction::triggered, this, [this, was = a.was] { Fehler_Anzeigen(was); });
        Aktionen << x;
    }
    // Not added to Aktionen, so switching on the toolbar after a load does not reach it.
    AktionSpeichern = TeeCommander1->addAction(QStringLiteral("Speichern"));
    AktionSpeichern->setObjectName(QStringLiteral("AktionSpeichern"));
    AktionSpeichern->setVisible(false);
    l->addWidget(TeeCommander1);
    l->addWidget(Chart1, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);

    BtnOeffnen = new QPushButton(QStringLiteral("&Diagramm öffnen"), Panel_X);
    BtnOeffnen->setObjectName(QStringLiteral("BtnDiagrammOeffnen"));
    BtnOeffnen->setToolTip(QStringLiteral("Diagramm-Datei öffnen"));
    BtnOeffnen->setAutoDefault(false);
    Knopfleiste->insertWidget(1, BtnOeffnen);
    Button_Cancel->setVisible(false);
    connect(BtnOeffnen, &QPushButton::clicked, this, [this] {
        TModulspezifische_Einstellungen modul;
        const QString pfad =
            QFileDialog::getOpenFileName(this, QStringLiteral("Diagramm-Datei öffnen"), modul.Pfad_Auswertungen,
                                         QStringLiteral("Diagramm-Dateien (*%1)").arg(kDiagrammEndung));
        // An empty path means the file dialog was cancelled; the chart on display then stays. The
        // result of Laden can be ignored, as it reports a failure itself.
        if (!pfad.isEmpty())
            Laden(pfad);
    });
    // Has to follow the filling of Aktionen, since it switches exactly the actions in that list.
    Knoepfe_Schalten(false);
    resize(900, 640);
}

// An applies to the view actions alone; the save action is hidden whichever value is passed.
void TForm_TeeViewer::Knoepfe_Schalten(bool An)
{
    for (QAction *a : Aktionen)
        a->setEnabled(An);
    AktionSpeichern->setVisible(false);
}

bool TForm_TeeViewer::Laden(const QString &Pfad)
{
    // The file is read into a local object first. If that fails, the chart and the toolbar keep
    // their state, so a chart loaded earlier remains usable.
    Diagrammdatei d;
    QString fehler;
    if (!Diagrammdatei_Lesen(Pfad, d, fehler)) {
        MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
        return false;
    }
    Chart1->Aus_Datei(d);
    Knoepfe_Schalten(true);
    return true;
}
