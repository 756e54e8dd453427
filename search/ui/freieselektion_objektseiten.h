#pragma once

// The object pages of the free selection: the hereditary-building-right
// contract, the condominium or part-ownership unit (with its special
// building parts, fittings and inventory kept as hidden values), the
// buildings with their income data, and the comparison value.

#include "search/ui/freieselektion_aufbau.h"

class QGroupBox;

// The hidden values of the condominium page; accessor Get_ followed by the
// name without FSS_.
#define FS_BAUTEILE(X)                                                                                                 \
    X(BBW_QZ_SE_WERT)                                                                                                  \
    X(BBW_QZ_SE_Einzel_BEZ)                                                                                            \
    X(BBW_QZ_SE_Einzel_Wert) X(BEW_QZ_SE_WERT) X(BEW_QZ_SE_Einzel_BEZ) X(BEW_QZ_SE_Einzel_Wert) X(Inventar_QZ_SE_WERT) \
        X(Inventar_QZ_SE_Einzel_BEZ) X(Inventar_QZ_SE_Einzel_Wert)
#define FS_GET_BAUTEIL(N)                                                                                              \
    QString Get_##N() const                                                                                            \
    {                                                                                                                  \
        return Verborgen(QStringLiteral("FSS_" #N));                                                                   \
    }
#define FS_NAME_BAUTEIL(N) "FSS_" #N,

class TForm_Suchen_Erbbaurecht : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Erbbaurecht(qz::Dienste &Dienste, QWidget *owner = nullptr);
    // The buyers that fit ART and the frame caption (f1 or f2).
    void Vorbereiten() override;
    QGroupBox *GB_Wertfaktoren;
};

class TForm_Suchen_Objekt : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Objekt(qz::Dienste &Dienste, QWidget *owner = nullptr);
    void Setze_Besonderheiten(TForm_StdSuchForm *Dialog) { Besonderheiten = Dialog; }
    // The table lists are read anew for every showing.
    void Vorbereiten() override;

    FS_BAUTEILE(FS_GET_BAUTEIL)

    void Button_BBWClick() { Bauteile_Zeigen(1); }
    void Button_BEWClick() { Bauteile_Zeigen(3); }
    void Button_InventarClick() { Bauteile_Zeigen(5); }

private:
    // The building-parts dialog of a kind (1, 3, 5) with its three values.
    void Bauteile_Zeigen(int Art);
};

class TForm_Suchen_Gebaeude : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Gebaeude(qz::Dienste &Dienste, QWidget *owner = nullptr);
    void Vorbereiten() override { Setze_Sichtbarkeit(); }
    // Letting situation, energy, units, storeys, garages and the passive
    // house only for ART 2, 8 and 10.
    void Setze_Sichtbarkeit();
    void FormShow() override;
};

class TForm_Suchen_Vergleichswert : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_Vergleichswert(qz::Dienste &Dienste, QWidget *owner = nullptr);
    // Takes over a real-estate reference value chosen in the list (its
    // kind, a key, as the designation).
    void SpeedButton5Click();
};
