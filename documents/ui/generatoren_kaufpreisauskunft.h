#pragma once

namespace qz::documents {

// Puts the generators of the purchase-price information in table form into
// the document dialog's table (undeveloped building land so far).
void Registriere_Kaufpreisauskunft();

} // namespace qz::documents
