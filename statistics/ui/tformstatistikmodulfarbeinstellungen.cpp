/*
 * Lets the user pick the two end colours of a gradient and shows each one in a filled frame.
 * FormShow loads the stored pair, Waehlen replaces one of the two after a colour dialog, and done
 * writes both back when the dialog is accepted. In between the choice lives only in m_start and
 * m_ende, which change through Setze_Farben so that the frames follow.
 */
#include "statistics/ui/tformstatistikmodulfarbeinstellungen.h"

#include "core/mainwindowlink.h"
#include "core/ui/settingsappearance.h"
#include "statistics/klassenfarben.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>

TFormStatistikmodulFarbeinstellungen::TFormStatistikmodulFarbeinstellungen(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("FormStatistikmodulFarbeinstellungen"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    auto *seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("PageControl1"));
    auto *seite = new QWidget(seiten);
    seite->setObjectName(QStringLiteral("TabFarbeinstellungen"));
    auto *gitter = new QGridLayout(seite);
    auto feld = [seite](const char *name) {
        auto *f = new QFrame(seite);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::Box);
        f->setMinimumSize(60, 24);
        // Without a filled background the Window colour that Setze_Farben puts into the palette
        // would not be painted.
        f->setAutoFillBackground(true);
        return f;
    };
    ShapeStart = feld("ShapeStart");
    ShapeEnde = feld("ShapeEnde");
    ButtonStart = new QPushButton(QStringLiteral("Star&tfarbe..."), seite);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonEnde = new QPushButton(QStringLiteral("En&dfarbe..."), seite);
    ButtonEnde->setObjectName(QStringLiteral("ButtonEnde"));
    gitter->addWidget(ShapeStart, 0, 0);
    gitter->addWidget(ButtonStart, 0, 1);
    gitter->addWidget(ShapeEnde, 1, 0);
    gitter->addWidget(ButtonEnde, 1, 1);
    gitter->setRowStretch(2, 1);
    gitter->setColumnStretch(2, 1);
    seiten->addTab(seite, QStringLiteral("Farbeinstellungen"));
    // Index 0 places the tabs ahead of whatever the base dialog has already put into its layout.
    Hauptlayout->insertWidget(0, seiten, 1);
    connect(ButtonStart, &QPushButton::clicked, this, [this] { Waehlen(true); });
    connect(ButtonEnde, &QPushButton::clicked, this, [this] { Waehlen(false); });
    resize(360, 200);
}

void TFormStatistikmodulFarbeinstellungen::Setze_Farben(qint32 start, qint32 ende)
{
    m_start = start;
    m_ende = ende;
    // Each frame has its own palette copy changed and set again; the numbers stay in the program's
    // colour format and are converted only for display.
    for (auto [f, c] : {std::pair {ShapeStart, start}, std::pair {ShapeEnde, ende}}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Window, qz::toQColor(c));
        f->setPalette(p);
    }
}

// Reads the stored colours afresh, so a pair passed to Setze_Farben earlier is replaced and a
// choice dropped by cancelling does not come back.
void TFormStatistikmodulFarbeinstellungen::FormShow()
{
    TForm_StdDlg::FormShow();
    const qz::statistics::Klassenfarben f = qz::statistics::Klassenfarben_Lesen();
    Setze_Farben(f.Start, f.Ende);
}

void TFormStatistikmodulFarbeinstellungen::Waehlen(bool start)
{
    const QColor alt = qz::toQColor(start ? m_start : m_ende);
    const QColor neu = QColorDialog::getColor(alt, this);
    // a cancelled choice keeps the colour shown
    if (!neu.isValid())
        return;
    const qint32 c = qz::fromQColor(neu);
    // The end that was not chosen is passed on unchanged; nothing is stored before done.
    start ? Setze_Farben(c, m_ende) : Setze_Farben(m_start, c);
}

// Writes before the base class ends the dialog. With another result, or when there is no module
// settings object, nothing is stored, but the dialog still ends.
void TFormStatistikmodulFarbeinstellungen::done(int r)
{
    if (r == QDialog::Accepted)
        if (TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen())
            qz::statistics::Klassenfarben_Schreiben(*modul, {m_start, m_ende});
    TForm_StdDlg::done(r);
}
