#include "gis/tgisbasis.h"

TGISBasis::TGISBasis(std::unique_ptr<TGISEinstellungen> einstellungen)
    : m_einstellungen(std::move(einstellungen))
{ }

TGISBasis::~TGISBasis() = default;

void TGISBasis::Vertrag_Geschlossen(bool, const QString &) { }

void TGISBasis::Hole_Koordinaten(const QString &, const QString &) { }
