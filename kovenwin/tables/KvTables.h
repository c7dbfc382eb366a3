#pragma once
// The contents of the model's five table files as this suite ships them, computed from
// the compartments' half-times (docs/kovenwin-tables.md gives the formulas).

#include "kovenwin/model/ModelTables.h"

#include <string>

// The bytes of one table file, exactly as many as the model reads.
std::string KvTableBytes(const TTableFile& file);

// The values before they are stored (double), for the file's record layout.
// REAL record (a, b, c) and FIKT record (a, b) of compartment e (1..8).
TCompartmentParams KvRealValues(int a, int b, int c, int e);
TCompartmentParams KvFiktValues(int a, int b, int e);
// EPS weight of compartment e (1..8) for workload class c (0..7).
double KvEpsValue(int e, int c);
// ASC entry i (0..127) and DoTox entry i (0..116).
TAscentEntry KvAscValue(int i);
double KvDoToxValue(int i);
