// A program that makes the database it does not find: the check names it.
bool abre(const QString& caminho) {
  if (!QFile::exists(caminho)) schema::criaBancoCadastros(caminho);
  return bd.Source(caminho, SourceMode::Create);
}
