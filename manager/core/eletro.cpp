/*
 * Writes the files of an EEG recording session. Configura puts the prefix, counter and folders
 * into the shared ManagerState. IniciaEletro and FinalizaEletro write controle.txt's start and end
 * forms around each recording. NovoArquivoMarcas creates the marks file named after the current
 * recording, and AnotaRoteiro appends the script's line to Roteiros.txt through a MarksWriter. The
 * counter moves only in FinalizaEletro, so the recording's name stays the same from its start to
 * its end. The names of lines not yet written wait in naoAnotadas_ until a write goes through, and
 * encerra reports them at close.
 */
#include "manager/core/eletro.h"

#include <QFileInfo>

#include <cmath>
#include <utility>

#include "common/config/tavelo_ruvo.h"
#include "common/util/clock_text.h"
#include "common/util/paths.h"
#include "common/util/text_routines.h"
#include "common/util/util_texto.h"
#include "manager/core/command_line.h"
#include "manager/core/state.h"

namespace tavelo::manager {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString Eletro::arquivo(const QString& pasta, const QString& nome) {
  // A blank folder setting gives an empty path, which every caller takes as "write nothing";
  // otherwise a backslash joins folder and name.
  if (pasta.trimmed().isEmpty()) return QString();
  return pasta + QStringLiteral("\\") + nome;
}

void Eletro::Configura(const QString& valor) {
  const UtilTexto& ut = utilTexto();
  // Fields are cut at commas: for "3,EEG  ,7" a is 3, b becomes "EEG" once its trailing blanks go,
  // and c is 7.
  const QString a = ut.PegaCampos(valor, 1, QStringLiteral(","), 1);
  QString b = ut.PegaCampos(valor, 2, QStringLiteral(","), 1);
  const QString c = ut.PegaCampos(valor, 3, QStringLiteral(","), 1);
  while (b.endsWith(QLatin1Char(' '))) b.chop(1);
  // The number in at least two digits, rounded as the format rounds.
  const double n = leadingNumber(a);
  // n 3 gives "03", so with b "EEG" the prefix is "G03"; -4 gives "-04"; 12.6 rounds to 13.
  const qint64 inteiro = qint64(std::round(n));
  QString digitos = QString::number(std::llabs(inteiro)).rightJustified(2, QLatin1Char('0'));
  if (inteiro < 0) digitos.prepend(QLatin1Char('-'));
  st_.EletroLigado = true;
  st_.PrefixoMarcas = b.right(1) + digitos;
  // The counter is read as a 16-bit number; 0, or text with no number, starts it at 1.
  st_.ContadorMarcas = numero16(c);
  if (st_.ContadorMarcas == 0) st_.ContadorMarcas = 1;
  st_.DirEletro = cfg_.Config(QStringLiteral("DIR_ELETRO"));
  st_.DirMarcas = cfg_.Config(QStringLiteral("DIR_MARCAS"));
  st_.DirWinmap = cfg_.Config(QStringLiteral("DIR_WINMAP"));
  const QString roteiros = arquivo(st_.DirEletro, QStringLiteral("Roteiros.txt"));
  // Roteiros.txt is deleted here because AnotaRoteiro only appends, so each configured run starts
  // the list afresh.
  if (!roteiros.isEmpty()) ut.ApagaArquivo(roteiros);
}

// With prefix G03 and counter 7 the recording is G037.
QString Eletro::NomeGravacao() const { return st_.PrefixoMarcas + QString::number(st_.ContadorMarcas); }

QString Eletro::mensagemPastaAusente() const {
  return QStringLiteral("Unidade '") + st_.DirWinmap + QStringLiteral("' não encontrada!") + kCrLf +
         QStringLiteral("Este programa será fechado.");
}

bool Eletro::IniciaEletro(const QString& nomeArquivo, const QString& nome) {
  const QString controle = arquivo(st_.DirWinmap, QStringLiteral("controle.txt"));
  // An empty mapping folder setting and a folder that does not exist both answer false, leaving
  // GravacaoAberta as it was.
  if (controle.isEmpty() || !QFileInfo(nativePath(st_.DirWinmap)).isDir()) return false;
  // The recording counts as open before the write, so a controle.txt that is not written still
  // leaves it open.
  st_.GravacaoAberta = true;
  // Any other failure (a folder that cannot be written) is silent.
  utilTexto().GravaArquivo(
      controle, QStringLiteral("COMANDO:INICIALIZA") + kCrLf + QStringLiteral("NOME_ARQUIVO:") + nomeArquivo +
                    kCrLf + QStringLiteral("NOME:") + nome + kCrLf + QStringLiteral("SOBRENOME:") + kCrLf +
                    QStringLiteral("SEXO:") + kCrLf + QStringLiteral("DOUTOR:Tavelo") + kCrLf +
                    QStringLiteral("IDADE:") + kCrLf);
  return true;
}

QString Eletro::NovoArquivoMarcas(bool* criado) {
  // criado starts true so that a missing marks folder, which answers "" without writing, is not
  // told as a failed creation.
  if (criado) *criado = true;
  // The marks file is named after the current recording, such as G037.mar; any file of that name
  // is deleted before the first line goes in.
  const QString marcas = arquivo(st_.DirMarcas, NomeGravacao() + QStringLiteral(".mar"));
  if (marcas.isEmpty()) return QString();
  const UtilTexto& ut = utilTexto();
  ut.ApagaArquivo(marcas);
  // The first line cannot wait: the lesson programs add theirs after it.
  const bool escrito = ut.GravaArquivo(marcas, clockText() + QStringLiteral("   55") + kCrLf);
  if (criado) *criado = escrito;
  return marcas;
}

QString Eletro::mensagemMarcasNaoCriadas(const QString& arquivo) {
  return QStringLiteral(
             "O arquivo de marcas \"%1\" não pôde ser criado: a marca do início da gravação não foi gravada "
             "nele.")
      .arg(arquivo);
}

void Eletro::AnotaRoteiro(const QString& nomeRoteiro) {
  // Each entry starts with CR LF so it lands on a new line after the file's last one; a write that
  // goes through also carries the waiting lines, so the waiting names are cleared.
  const QString roteiros = arquivo(st_.DirEletro, QStringLiteral("Roteiros.txt"));
  if (roteiros.isEmpty()) return;
  // Added at the end: a file that cannot be read is never written over with
  // this line alone, and a line that cannot be written waits for the next.
  if (roteiros_.write(roteiros, kCrLf + nomeRoteiro + QStringLiteral("\t") + NomeGravacao()))
    naoAnotadas_.clear();
  else
    naoAnotadas_ << NomeGravacao();
}

QString Eletro::encerra() {
  // lastTry answers the files whose waiting lines still could not be written; when none remain,
  // the waiting names are dropped and nothing is told.
  const QStringList perdidos = roteiros_.lastTry();
  const QStringList gravacoes = std::exchange(naoAnotadas_, {});
  if (perdidos.isEmpty()) return QString();
  // One waiting recording gives the singular message; for G031, G032 and G033 the plural one reads
  // "G031, G032 e G033".
  if (gravacoes.size() == 1)
    return QStringLiteral("A gravação %1 não foi anotada no arquivo \"%2\": ele não pôde ser escrito.")
        .arg(gravacoes.first(), perdidos.first());
  QStringList nomes = gravacoes;
  const QString ultima = nomes.takeLast();
  return QStringLiteral(
             "As gravações %1 e %2 não foram anotadas no arquivo \"%3\": ele não pôde ser escrito.")
      .arg(nomes.join(QStringLiteral(", ")), ultima, perdidos.first());
}

void Eletro::FinalizaEletro() {
  const QString controle = arquivo(st_.DirWinmap, QStringLiteral("controle.txt"));
  if (!controle.isEmpty()) utilTexto().GravaArquivo(controle, QStringLiteral("COMANDO:FINALIZA") + kCrLf);
  st_.GravacaoAberta = false;
  // The counter goes up even when controle.txt could not be written, so the next recording always
  // gets a new name.
  st_.ContadorMarcas = qint16(st_.ContadorMarcas + 1);
}

}  // namespace tavelo::manager
