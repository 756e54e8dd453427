/*
 * Shows the text modules of one type and sub-type as a tree beside a read-only preview and returns
 * the title the user clicks. Auswaehlen fills the tree, places the window at the mouse and runs it
 * modally. Hovering over an entry calls Vorschau, which reads the text by the type, sub-type and
 * title kept from Fuellen.
 */
#include "marketreport/ui/tform_gmb_textbausteinepreview.h"

#include "marketreport/outline/tdm_gmbtextbausteine.h"
#include "marketreport/ui/tformrtfeingabe.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>

TForm_GMB_TextbausteinePreview::TForm_GMB_TextbausteinePreview(TDM_GmbTextbausteine &Bausteine, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_bausteine(Bausteine)
{
    setObjectName(QStringLiteral("Form_GMB_TextbausteinePreview"));
    setWindowTitle(QStringLiteral("Textbaustein-Vorschau"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto *inhalt = new QWidget(this);
    auto *l = new QHBoxLayout(inhalt);
    RichEdit1 = new QTextEdit(inhalt);
    RichEdit1->setReadOnly(true);
    tvBausteine = new QTreeWidget(inhalt);
    tvBausteine->setObjectName(QStringLiteral("tvBausteine"));
    tvBausteine->setHeaderHidden(true);
    // itemEntered is sent for plain mouse movement only with tracking on; without it a button
    // would have to be held down.
    tvBausteine->setMouseTracking(true);
    l->addWidget(RichEdit1, 3);
    l->addWidget(tvBausteine, 1);
    Hauptlayout->insertWidget(0, inhalt, 1);
    Panel_X->setVisible(false);
    connect(tvBausteine, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem *k) { Vorschau(k); });
    connect(tvBausteine, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *k) {
        // The title is stored before done(), because Auswaehlen reads it as soon as exec()
        // returns.
        m_gewaehlt = k->text(0);
        done(static_cast<int>(qz::ModalResult::Ok));
    });
    resize(640, 400);
}

void TForm_GMB_TextbausteinePreview::Fuellen(int Typ, int Untertyp)
{
    // Kept for Vorschau, which needs both to find a text, and therefore set before the first
    // preview below.
    m_typ = Typ;
    m_untertyp = Untertyp;
    tvBausteine->clear();
    for (const TDM_GmbTextbausteine::Baustein &b : m_bausteine.Bausteine(Typ, Untertyp)) {
        auto *k = new QTreeWidgetItem(tvBausteine, {b.Titel});
        if (b.Vorgabe)
            k->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogInfoView));
    }
    if (tvBausteine->topLevelItemCount() > 0)
        Vorschau(tvBausteine->topLevelItem(0));
}

void TForm_GMB_TextbausteinePreview::Vorschau(QTreeWidgetItem *Knoten)
{
    QString text;
    // With no node, or when the text cannot be read, the preview keeps what it shows.
    if (Knoten && m_bausteine.Baustein_Text_Lesen(m_typ, m_untertyp, Knoten->text(0), text))
        TFormRTFEingabe::RTF_Laden(RichEdit1, text);
}

QString TForm_GMB_TextbausteinePreview::Auswaehlen(int Typ, int Untertyp)
{
    Fuellen(Typ, Untertyp);
    // Puts the pointer 70 pixels from the window's right edge and 30 below its top, which is over
    // the tree. At a width of 640 and a pointer at 1000, 500, the window goes to 430, 470.
    move(QCursor::pos() - QPoint(width() - 70, 30));
    // Cleared so that a title from an earlier call cannot be returned if the dialog ends with OK
    // without a click.
    m_gewaehlt.clear();
    return exec() == static_cast<int>(qz::ModalResult::Ok) ? m_gewaehlt : QString();
}
