#pragma once

#include <QtCore/QString>

// A file the program carries as a resource and writes out beside itself. The resource is
// written byte for byte to a temporary file in the target's folder, which then takes the
// target's name in one step: a cut write never leaves a broken file, and a file in use
// (the updater, the conduit) is replaced rather than deleted first.
namespace EmbeddedFile {

// Where the carried files are found: the program's resources (":/"), or a folder laid out
// the same way ("<type>/<name>"), which tests use.
QString ResourceRoot();
void SetResourceRoot(const QString &root);

// The resource of that type and name, under the root.
QString ResourcePath(const QString &type, const QString &name);

// Whether this build carries the resource (a build without the conduit library, say).
bool IsCarried(const QString &resourcePath);

// Writes the resource to the file (mode 0755 for a program, 0644 otherwise). False when the
// build does not carry it; a write that fails raises orv::Exception and leaves the file as
// it was.
bool Save(const QString &resourcePath, const QString &fileName, bool executable);

} // namespace EmbeddedFile
