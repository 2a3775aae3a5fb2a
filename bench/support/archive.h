// An archive of photo records made in seconds, for the benchmarks that need many.
#pragma once

#include "database/archive.h"

#include <QByteArrayList>

namespace orvane::db {
class Driver;
}

namespace orvane::bench {

/// Records 1 to `size`, archived, with every field that the lists show. Every tenth is of class "02", every
/// hundredth of class "03", the others of class "01". Query numbers are in another order than the keys.
void generateArchive(db::Driver& engine, int size, db::Engine kind = db::Engine::SQLite);

/// Different JPEG photographs with a camera's EXIF data, each larger than a preview.
QByteArrayList cameraPhotographs(int count);

} // namespace orvane::bench
