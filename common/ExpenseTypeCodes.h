#pragma once

// Expense type codes with a meaning of their own. The types' table numbers its rows from 0 up, and row 0,
// "קבלני משנה", is a real type that ships with every database, so "no type chosen" and "every type" are
// values no row can have.
namespace ExpenseTypeCodes {
constexpr long kSubcontractors = 0; // the type of expenses made from subcontractor works
constexpr long kGeneral = 1; // the type of an expense saved without a chosen type
constexpr long kNone = -1; // no type chosen (yet)
constexpr long kAll = -1; // a filter without a type restriction
}
