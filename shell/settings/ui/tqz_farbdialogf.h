#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class TQZBitBtn;

// "Farbeinstellungen": picks a font colour, a background colour and a font
// name, shown on a sample line. Colours are in the settings form
// (0x00BBGGRR or a system colour, see core/tstandardeinstellungen.h), so
// a colour the user does not touch comes back exactly as it went in. The
// caller may disable Bt_Schriftart or Bt_Vordergrundfarbe and hide
// Label_Muster before showing the dialog.
class TQZ_FarbDialogF : public QDialog
{
    Q_OBJECT
public:
    explicit TQZ_FarbDialogF(QWidget *owner = nullptr);

    // --- in and out -------------------------------------------------------------
    qint32 Vordergrundfarbe = 0x000000;
    qint32 Hintergrundfarbe = 0xFFFFFF;
    QString Schriftart;

    // --- controls -----------------------------------------------------------------
    TQZBitBtn *Bt_Vordergrundfarbe;
    TQZBitBtn *Bt_Hintergrundfarbe;
    TQZBitBtn *Bt_Schriftart;
    QFrame *Panel_Schatten;
    QFrame *Panel_Muster;
    QLabel *Label_Muster;
    TQZBitBtn *Bt_OK;
    TQZBitBtn *Bt_Abbrechen;

    // The sample as it stands.
    qint32 Muster_Vordergrund() const { return m_vordergrund; }
    qint32 Muster_Hintergrund() const { return m_hintergrund; }
    QString Muster_Schriftart() const { return m_schriftart; }

    void FormActivate();
    void Bt_VordergrundfarbeClick();
    void Bt_HintergrundfarbeClick();
    void Bt_SchriftartClick();
    void Bt_OKClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Muster_Zeichnen();
    // The platform's colour dialog starting at the colour; false when cancelled.
    bool Farbe_Waehlen(qint32 &farbe);

    qint32 m_vordergrund = 0x000000;
    qint32 m_hintergrund = 0xFFFFFF;
    QString m_schriftart;
};
