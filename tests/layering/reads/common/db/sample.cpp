// A sample for the reads check: each discard below must be found.
void sample(BD& bd, db::Engine& engine) {
  (void)bd.Records_Set("SELECT * FROM Aulas");
  static_cast<void>(db::le(engine, QStringLiteral("SELECT 1"), {}));
  std::ignore = bd.Reabre();
  // Looked at: not a discard.
  if (!bd.ReAtualizaRecordSet()) return;
}
