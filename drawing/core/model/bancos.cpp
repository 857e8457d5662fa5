#include "drawing/core/model/bancos.h"

#include "common/config/tavelo_ruvo.h"
#include "common/schema/schema.h"
#include "common/util/text_routines.h"

namespace tavelo::drawing {

namespace {
const QString kDesenho = QStringLiteral("RSDesenho");
const QString kObjeto = QStringLiteral("RSObjeto");
const QString kFig = QStringLiteral("RSFig");
const QString kSom = QStringLiteral("RSSom");
const QString kCor = QStringLiteral("RSCor");
const QString kTipo = QStringLiteral("RSTipo");
}  // namespace

BancosDesenho::BancosDesenho(const Tavelo_Ruvo& configuracao) : cfg_(configuracao) {}

QString BancosDesenho::caminhoDesenhos() const {
  return cfg_.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\Zudozir.MDB");
}
QString BancosDesenho::caminhoRuvo() const {
  return cfg_.Config(QStringLiteral("RUVO_MDB")) + QStringLiteral("\\RUVO.MDB");
}
QString BancosDesenho::caminhoCadastros() const {
  return cfg_.Config(QStringLiteral("RUVO_CAD")) + QStringLiteral("\\cadastros.MDB");
}

double BancosDesenho::numero(BD& banco, const QString& campo, const QString& alias) {
  return leadingNumber(banco.Campo(campo, alias).toString());
}

QString BancosDesenho::texto(BD& banco, const QString& campo, const QString& alias) {
  return banco.Campo(campo, alias).toString();
}

bool BancosDesenho::abrePorCodigo(BD& banco, const QString& alias, const QString& tabela, qint32 codigo,
                                  const QString& ordem) {
  return banco.openWithParameters(
      QStringLiteral("Select * from %1 where DS_Cod = ? order by %2").arg(tabela, ordem), alias, {codigo}, 1,
      3, 1);
}

bool BancosDesenho::Abre_Bancos(Desenho& d) {
  progresso(1);
  limpaClipboard();
  const QString desenhos = caminhoDesenhos();
  schema::criaBancoDesenhos(desenhos);
  const bool ok = BancoDesenho.Source(desenhos);
  const bool ruvo = BancoRuvo.Source(caminhoRuvo());
  progresso(3);
  // A set that does not open has said so (once for a folder that cannot be
  // opened) and stays empty: the loaders and lookups then find nothing.
  if (ok) {
    (void)BancoDesenho.Records_Set(QStringLiteral("Select * from DS_Desenhos order by rowid"), kDesenho,
                                   QString(), 1, 3, 1);
    (void)BancoDesenho.Records_Set(QStringLiteral("Select * from AM_AtividadesModos order by rowid"),
                                   QStringLiteral("RSSubM"), QString(), 1, 3, 1);
    abrePorCodigo(BancoDesenho, kObjeto, QStringLiteral("OB_Objetos"), 0, QStringLiteral("OB_Sequencia"));
    abrePorCodigo(BancoDesenho, QStringLiteral("RSCarimbo"), QStringLiteral("CA_Carimbos"), 0);
    abrePorCodigo(BancoDesenho, QStringLiteral("RSIcone"), QStringLiteral("IC_Icones"), 0);
    (void)BancoDesenho.Records_Set(QStringLiteral("Select * from CR_Cores order by rowid"), kCor, QString(),
                                   3, 3, 1);
    (void)BancoDesenho.Records_Set(QStringLiteral("Select * from TP_TipoDeObjetos"), kTipo, QString(), 3, 3,
                                   1);
    (void)BancoDesenho.Records_Set(QStringLiteral("Select * from DA_DesenhoAtividades order by DA_Cod"),
                                   QStringLiteral("RSAtividades"), QString(), 3, 3, 1);
    (void)BancoDesenho.Records_Set(QStringLiteral("Select * from DM_DesenhoModos order by DM_Cod"),
                                   QStringLiteral("RSModos"), QString(), 3, 3, 1);
    (void)BancoDesenho.Records_Set(QStringLiteral("Select FI_Cod, Fi_NomeArq from FI_Figuras"), kFig,
                                   QString(), 1, 3, 1);
  }
  progresso(4);
  if (ruvo) {
    (void)BancoRuvo.Records_Set(QStringLiteral("Select FI_Cod, Fi_NomeArq from FI_Figuras"), kFig, QString(),
                                1, 3, 1);
    (void)BancoRuvo.Records_Set(QStringLiteral("Select SO_Cod, So_NomeArq from SO_Sons"), kSom, QString(), 1,
                                3, 1);
  }
  progresso(1);
  if (!ok) return false;

  // The palette in the table's order; an empty table leaves it undimensioned.
  BancoDesenho.MoveParaComecoDeArquivo(kCor);
  const int n = BancoDesenho.NumeroTotalDeRegistros(kCor);
  if (n > 0) {
    d.Cores = QList<CorPaleta>(1);
    while (!BancoDesenho.FimDeArquivo(kCor)) {
      d.Cores.append(CorPaleta{qint32(numero(BancoDesenho, QStringLiteral("CR_Rgb"), kCor)),
                               texto(BancoDesenho, QStringLiteral("CR_Nome"), kCor)});
      BancoDesenho.MoveProximoRegistro(kCor);
    }
  }
  abertos_ = ok;
  return ok;
}

bool BancosDesenho::abreAluno(qint32 aluno) {
  aluno_ = 0;
  const bool a = BancoCadastros.openWithParameters(
      QStringLiteral("Select * from DS_Desenhos where AL_Cod = ?"), kDesenho, {aluno}, 2, 3, 1);
  const bool b =
      a &&
      BancoCadastros.openWithParameters(
          QStringLiteral("SELECT OB_Objetos.* FROM (AL_Alunos INNER JOIN DS_Desenhos ON AL_Alunos.AL_Cod = "
                         "DS_Desenhos.AL_Cod) INNER JOIN OB_Objetos ON DS_Desenhos.DS_Cod = "
                         "OB_Objetos.DS_Cod WHERE AL_Alunos.AL_Cod = ? order by OB_Objetos.DS_Cod, "
                         "OB_Objetos.OB_Sequencia"),
          kObjeto, {aluno}, 2, 3, 1);
  // Sets that did not open hold no pupil's drawings: nothing is read or written through them.
  if (b) aluno_ = aluno;
  return b;
}

bool BancosDesenho::Carrega_Desenhos_Aluno(qint32 aluno) {
  if (cadastros_) {
    // Only the current row tells whose drawings the set holds: a pupil without
    // drawings is opened again every time.
    if (aluno_ == aluno && BancoCadastros.ExisteAlias(kDesenho) &&
        numero(BancoCadastros, QStringLiteral("AL_Cod"), kDesenho) == aluno)
      return true;
    return abreAluno(aluno);
  }
  limpaClipboard();
  const QString cadastros = caminhoCadastros();
  schema::criaBancoCadastros(cadastros);
  if (!BancoCadastros.Source(cadastros)) return false;
  cadastros_ = true;
  return abreAluno(aluno);
}

void BancosDesenho::Fecha_Desenhos_Aluno() {
  if (!cadastros_) return;
  // A pending edit that cannot be stored has shown its message; the pupil's
  // sets count as closed either way, so nothing more is written through them.
  (void)BancoCadastros.Fechar();
  cadastros_ = false;
  aluno_ = 0;
}

bool BancosDesenho::alunoCadastrado(qint32 aluno) {
  if (!cadastros_ || aluno <= 0) return false;
  const QString alias = QStringLiteral("RSAlunoDesenho");
  if (!BancoCadastros.openWithParameters(QStringLiteral("Select AL_Cod from AL_Alunos where AL_Cod = ?"),
                                         alias, {aluno}, 3, 3, 1))
    return false;
  return !BancoCadastros.FimDeArquivo(alias);
}

qint32 BancosDesenho::classeDoAluno(qint32 aluno, qint32 classe) {
  if (!cadastros_) return 0;
  const QString alias = QStringLiteral("RSClasseDesenho");
  if (classe > 0 &&
      BancoCadastros.openWithParameters(QStringLiteral("Select CL_Cod from CL_Classes where CL_Cod = ?"),
                                        alias, {classe}, 3, 3, 1) &&
      !BancoCadastros.FimDeArquivo(alias))
    return classe;
  if (!BancoCadastros.openWithParameters(
          QStringLiteral("Select CLxAL.CL_Cod from CLxAL INNER JOIN CL_Classes ON CLxAL.CL_Cod = "
                         "CL_Classes.CL_Cod where CLxAL.AL_Cod = ? order by CLxAL.CLxAL_DataIngr desc"),
          alias, {aluno}, 3, 3, 1) ||
      BancoCadastros.FimDeArquivo(alias))
    return 0;
  return qint32(numero(BancoCadastros, QStringLiteral("CL_Cod"), alias));
}

QString BancosDesenho::nomeFigura(qint32 fiCod) {
  QString nome =
      BancoRuvo.findEqual(QStringLiteral("FI_Cod"), fiCod, kFig, QStringLiteral("FI_NomeArq"), false);
  if (nome.isEmpty())
    nome = BancoDesenho.findEqual(QStringLiteral("FI_Cod"), fiCod, kFig, QStringLiteral("FI_NomeArq"), false);
  return nome;
}

QString BancosDesenho::nomeSom(qint32 soCod) {
  return BancoRuvo.findEqual(QStringLiteral("SO_Cod"), soCod, kSom, QStringLiteral("SO_NomeArq"), false);
}

qint32 BancosDesenho::rgbCor(qint32 crCod) {
  return qint32(leadingNumber(
      BancoDesenho.findEqual(QStringLiteral("CR_Cod"), crCod, kCor, QStringLiteral("CR_Rgb"), false)));
}

qint32 BancosDesenho::codigoCor(qint32 rgb) {
  return qint32(leadingNumber(
      BancoDesenho.findEqual(QStringLiteral("CR_Rgb"), rgb, kCor, QStringLiteral("CR_Cod"), false)));
}

qint32 BancosDesenho::codigoFigura(const QString& nome) {
  qint32 c = qint32(leadingNumber(
      BancoRuvo.findEqual(QStringLiteral("FI_NomeArq"), nome, kFig, QStringLiteral("FI_Cod"), false)));
  if (c == 0)
    c = qint32(leadingNumber(
        BancoDesenho.findEqual(QStringLiteral("FI_NomeArq"), nome, kFig, QStringLiteral("FI_Cod"), false)));
  return c;
}

qint32 BancosDesenho::codigoSom(const QString& nome) {
  return qint32(leadingNumber(
      BancoRuvo.findEqual(QStringLiteral("SO_NomeArq"), nome, kSom, QStringLiteral("SO_Cod"), false)));
}

QString BancosDesenho::nomeTipo(qint32 tpCod) {
  return BancoDesenho.findEqual(QStringLiteral("TP_Cod"), tpCod, kTipo, QStringLiteral("TP_Tipo"), false);
}

}  // namespace tavelo::drawing
