// A small program for the concurrency test: appends rows to one table through
// the database object, each in its own write. Arguments: database, count, tag.
// Exits 1 at the first write that fails.
#include <QCoreApplication>

#include <cstdio>

#include "common/db/bd.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) return 2;
  tavelo::BD bd;
  if (!bd.Source(args[1])) return 1;
  if (!bd.Records_Set("Select * from Fila where Cod < 0", "Fila")) return 1;
  const int count = args[2].toInt();
  for (int i = 0; i < count; ++i) {
    bd.RegistroAdiciona("Fila");
    bd.RegistroTroca("Origem", args[3], "Fila");
    bd.RegistroTroca("N", i, "Fila");
    if (!bd.RegistroAtualiza("Fila")) {
      std::fprintf(stderr, "write %d failed\n", i);
      return 1;
    }
  }
  return 0;
}
