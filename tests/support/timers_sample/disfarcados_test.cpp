// A sample for the timers' check: timers with no object of the test as their
// context, written in the other ways the calls allow.
TEST(Amostra, Disfarcados) {
  bool veio = false;
  const int umaEsperaDeNomeLongoQueQuebraALinha = 0;
  // clang-format off
  QTimer::singleShot(umaEsperaDeNomeLongoQueQuebraALinha,
                     [&] { veio = true; });
  // clang-format on
  QTimer::singleShot(0, Qt::PreciseTimer, [&] { veio = true; });
  QTimer::singleShot(std::chrono::milliseconds(5), [&] { veio = true; });
  // The application outlives every test: as a context it takes nothing away.
  QTimer::singleShot(0, qApp, [&] { veio = true; });
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { veio = true; }, Qt::QueuedConnection);
}
