/*
 * Opens the editor's three databases on demand and reads from them. conecta and Abre_Bancos bring
 * up Zudozir.MDB and RUVO.MDB and the lookup sets that the lookup methods search with findEqual.
 * Carrega_Desenhos_Aluno opens CADASTROS.MDB on first need, along with the pupil's drawing and
 * object sets. abertos_, cadastros_ and aluno_ record what is open; each is reset before an
 * opening and set only after it succeeds, so a failure makes the next call try again. The register
 * reads use bound queries straight on the connection and hand failures back as db::Lido.
 */
#include "drawing/core/model/bancos.h"

#include "common/config/tavelo_ruvo.h"
#include "common/schema/schema.h"
#include "common/util/ordem_nomes.h"
#include "common/util/text_routines.h"

namespace tavelo::drawing {

namespace {
// Alias names of the record sets. RSFig is used on both BancoDesenho and BancoRuvo, each database
// object holding its own set under that name.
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
  // leadingNumber reads the field's text, so an empty field becomes 0.
  return leadingNumber(banco.Campo(campo, alias).toString());
}

QString BancosDesenho::texto(BD& banco, const QString& campo, const QString& alias) {
  return banco.Campo(campo, alias).toString();
}

bool BancosDesenho::abrePorCodigo(BD& banco, const QString& alias, const QString& tabela, qint32 codigo,
                                  const QString& ordem) {
  // The code is bound to the placeholder; only the table and the order column are put into the SQL
  // text.
  return banco.openWithParameters(
      QStringLiteral("Select * from %1 where DS_Cod = ? order by %2").arg(tabela, ordem), alias, {codigo}, 1,
      3, 1);
}

bool BancosDesenho::conecta() {
  // When both are already connected, nothing is tried again.
  if (BancoDesenho.isConnected() && BancoRuvo.isConnected()) return true;
  const QString desenhos = caminhoDesenhos();
  // An older file is brought up to date; one that is not there is never made
  // here (its share not mounted): the opening says where it looked.
  schema::atualizaBanco(schema::Banco::Desenhos, desenhos);
  if (!BancoDesenho.isConnected() && !BancoDesenho.Source(desenhos)) return false;
  // RUVO.MDB is opened only after Zudozir.MDB succeeded.
  return BancoRuvo.isConnected() || BancoRuvo.Source(caminhoRuvo());
}

bool BancosDesenho::Abre_Bancos(Desenho& d) {
  // Cleared first, so any return below leaves the banks counted as closed.
  abertos_ = false;
  // The progress bar moves 1, 3 and 5 steps as the stages pass.
  progresso(1);
  limpaClipboard();
  if (!conecta()) return false;
  progresso(3);
  // The lookups every load and save makes. A set that does not open has said
  // so; nothing counts as open then, and the next lesson tries again.
  struct Conjunto {
    BD& banco;
    const char* sql;
    const QString& alias;
    int abertura;
  };
  const QString atividades = QStringLiteral("RSAtividades");
  const Conjunto conjuntos[] = {
      {BancoDesenho, "Select * from CR_Cores order by rowid", kCor, 3},
      {BancoDesenho, "Select * from TP_TipoDeObjetos", kTipo, 3},
      {BancoDesenho, "Select * from DA_DesenhoAtividades order by DA_Cod", atividades, 3},
      {BancoDesenho, "Select FI_Cod, Fi_NomeArq from FI_Figuras", kFig, 1},
      {BancoRuvo, "Select FI_Cod, Fi_NomeArq from FI_Figuras", kFig, 1},
      {BancoRuvo, "Select SO_Cod, So_NomeArq from SO_Sons", kSom, 1},
  };
  // The loop stops at the first set that fails, and the later sets stay unopened.
  for (const Conjunto& c : conjuntos)
    if (!c.banco.Records_Set(QString::fromLatin1(c.sql), c.alias, QString(), c.abertura, 3, 1)) return false;
  progresso(5);

  // The palette in the table's order; an empty table leaves it undimensioned.
  BancoDesenho.MoveParaComecoDeArquivo(kCor);
  QList<CorPaleta> cores;
  if (BancoDesenho.NumeroTotalDeRegistros(kCor) > 0) {
    // The list starts with one default entry so the colours sit from index 1. Three CR_Cores rows
    // give a list of four, with entry 1 holding the first row.
    cores = QList<CorPaleta>(1);
    while (!BancoDesenho.FimDeArquivo(kCor)) {
      cores.append(CorPaleta{qint32(numero(BancoDesenho, QStringLiteral("CR_Rgb"), kCor)),
                             texto(BancoDesenho, QStringLiteral("CR_Nome"), kCor)});
      BancoDesenho.MoveProximoRegistro(kCor);
    }
  }
  d.Cores = cores;
  // The activity count is the size of the whole DA_DesenhoAtividades set.
  atividades_ = BancoDesenho.NumeroTotalDeRegistros(atividades);
  abertos_ = true;
  return true;
}

bool BancosDesenho::abreAluno(qint32 aluno) {
  // Reset first, so a failed opening does not leave the previous pupil recorded.
  aluno_ = 0;
  const bool a = BancoCadastros.openWithParameters(
      QStringLiteral("Select * from DS_Desenhos where AL_Cod = ?"), kDesenho, {aluno}, 2, 3, 1);
  // The object set is tried only when the drawing set opened. It holds the objects of all the
  // pupil's drawings, grouped by drawing and in sequence order.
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
  // An older file is brought up to date; one that is not there is never made
  // here (its share not mounted): the opening says where it looked.
  schema::atualizaBanco(schema::Banco::Cadastros, cadastros);
  if (!BancoCadastros.Source(cadastros)) return false;
  // Set only after the connection opened, so a failed Source makes the next call connect again.
  cadastros_ = true;
  return abreAluno(aluno);
}

void BancosDesenho::Fecha_Desenhos_Aluno() {
  if (!cadastros_) return;
  // A pending edit that cannot be stored has shown its message; the pupil's
  // sets count as closed either way, so nothing more is written through them.
  if (!BancoCadastros.Fechar()) BancoCadastros.Log(QStringLiteral("Fecha_Desenhos_Aluno: Fechar"));
  cadastros_ = false;
  aluno_ = 0;
}

db::Lido<bool> BancosDesenho::alunoCadastrado(qint32 aluno) {
  // Without the register open, or for a code of 0 or below, the answer is false and no query runs.
  if (!cadastros_ || aluno <= 0) return false;
  return db::linhas(BancoCadastros.Source(), QStringLiteral("SELECT AL_Cod FROM AL_Alunos WHERE AL_Cod = ?"),
                    {aluno})
      .mapa([](const db::Linhas& l) { return !l.empty(); });
}

db::Lido<qint32> BancosDesenho::classeDoAluno(qint32 aluno, qint32 classe) {
  if (!cadastros_) return 0;
  const QSqlDatabase banco = BancoCadastros.Source();
  // A given class that the register lacks falls back to the pupil's classes. A failed check is
  // returned rather than passed over.
  if (classe > 0) {
    const db::Lido<db::Linhas> dada =
        db::linhas(banco, QStringLiteral("SELECT CL_Cod FROM CL_Classes WHERE CL_Cod = ?"), {classe});
    if (!dada) return dada.falha();
    if (!dada->empty()) return classe;
  }
  // Rows are ordered newest first by CLxAL_DataIngr, so the first row's code is the latest class;
  // no rows give 0.
  return db::linhas(
             banco,
             QStringLiteral("SELECT CLxAL.CL_Cod FROM CLxAL INNER JOIN CL_Classes ON CLxAL.CL_Cod = "
                            "CL_Classes.CL_Cod WHERE CLxAL.AL_Cod = ? ORDER BY CLxAL.CLxAL_DataIngr DESC"),
             {aluno})
      .mapa([](const db::Linhas& l) {
        return l.empty() ? qint32(0) : qint32(leadingNumber(l.front().front().toString()));
      });
}

db::Lido<QList<BancosDesenho::DesenhoAluno>> BancosDesenho::desenhosDoAluno(qint32 aluno) {
  if (!cadastros_) return db::Fault{db::kProvider, QStringLiteral("Os desenhos do aluno não estão abertos.")};
  return db::linhas(BancoCadastros.Source(),
                    QStringLiteral("SELECT DS_Cod, DS_Nome, DS_Data FROM DS_Desenhos WHERE AL_Cod = ? "
                                   "ORDER BY rowid"),
                    {aluno})
      .mapa([](const db::Linhas& linhas) {
        QList<DesenhoAluno> r;
        for (const auto& l : linhas)
          r.append({qint32(leadingNumber(l[0].toString())), l[1].toString(), l[2].toString().left(10)});
        return r;
      });
}

db::Lido<qint32> BancosDesenho::codigoDoDesenho(qint32 aluno, const QString& nome) {
  // A failed read passes through mapa unchanged; otherwise the first match in table order wins.
  return desenhosDoAluno(aluno).mapa([&nome](const QList<DesenhoAluno>& lista) {
    for (const DesenhoAluno& d : lista)
      if (comparaNomes(d.nome, nome) == 0) return d.codigo;
    return qint32(0);
  });
}

QString BancosDesenho::nomeFigura(qint32 fiCod) {
  QString nome =
      BancoRuvo.findEqual(QStringLiteral("FI_Cod"), fiCod, kFig, QStringLiteral("FI_NomeArq"), false);
  // findEqual's empty answer for a code RUVO.MDB lacks sends the lookup on to Zudozir.MDB's
  // figures.
  if (nome.isEmpty())
    nome = BancoDesenho.findEqual(QStringLiteral("FI_Cod"), fiCod, kFig, QStringLiteral("FI_NomeArq"), false);
  return nome;
}

QString BancosDesenho::nomeSom(qint32 soCod) {
  return BancoRuvo.findEqual(QStringLiteral("SO_Cod"), soCod, kSom, QStringLiteral("SO_NomeArq"), false);
}

qint32 BancosDesenho::rgbCor(qint32 crCod) {
  // The colour comes back as text read with leadingNumber, so a code that is not found gives 0.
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
  // A code of 0 from RUVO.MDB means the name was not found there.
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
