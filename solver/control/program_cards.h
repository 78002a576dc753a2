#pragma once

#include "solver/control/requests.h"

namespace solver {

/// What the run must do once a card's values are recorded.
enum class Action { read_on, execute, execute_near_fields, store, next_structure, end_run };

/// Checks a program card against the structure, which is in metres, and records it.
Action record_card(const CARDIMG& card, const GEOARR& structure, Requests& requests, Output& out);

}  // namespace solver
