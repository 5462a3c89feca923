#pragma once

#include <QtCore/QString>

namespace orv {

class IBError;

// What a user reads of a failure that is no fault of the statement's: another program writing
// the same rows or using the table a change drops (named), a link to the server that broke. The engine's words say nothing the user can
// act on; these say what happened and what to do. Empty for any other failure, whose own text
// stands.
QString wordsForUser(const IBError &error);

} // namespace orv
