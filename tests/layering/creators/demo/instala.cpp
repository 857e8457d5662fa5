// The demo lays its databases out: allowed.
bool instala(const QString& caminho) { return schema::criaBancoCadastros(caminho); }
