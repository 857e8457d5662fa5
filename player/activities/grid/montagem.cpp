#include "player/activities/grid/montagem.h"

#include <algorithm>
#include <cmath>

#include "common/lesson/marcas_texto.h"
#include "common/util/picker_answer.h"
#include "common/util/text_routines.h"

namespace tavelo::player::grade {

namespace {

// The leading whole number of a text, 0 without one or beyond 32 bits.
qint64 numeroInicial(const QString& texto) {
  const double v = leadingNumber(texto);
  if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return 0;
  return static_cast<qint64>(std::trunc(v));
}

QString letras(bool texto, bool figura, bool som) {
  QString s;
  if (texto) s += QLatin1Char('T');
  if (figura) s += QLatin1Char('F');
  if (som) s += QLatin1Char('S');
  return s;
}

}  // namespace

// ---- Mode entries -------------------------------------------------------------------

QString entradaDoModo(const lesson::ModoAula& modo) {
  const QString l = letras(modo.ComTexto, modo.ComFigura, modo.ComSom);
  QString entrada = QLatin1Char(' ') + QString::number(modo.CodModo);
  if (!l.isEmpty()) entrada += QLatin1Char('-') + l;
  return entrada;
}

QString entradaDoOk(const QString& modo, bool texto, bool figura, bool som) {
  return modo + QLatin1Char('-') + letras(texto, figura, som);
}

lesson::ModoAula modoDaEntrada(const QString& entrada, int atividade) {
  lesson::ModoAula m;
  m.CodAtividade = static_cast<qint16>(atividade);
  m.CodModo = static_cast<qint16>(std::clamp<qint64>(numeroInicial(entrada), -32768, 32767));
  m.ComTexto = entrada.contains(QLatin1Char('T'));
  m.ComFigura = entrada.contains(QLatin1Char('F'));
  m.ComSom = entrada.contains(QLatin1Char('S'));
  return m;
}

// ---- Size and type lists ------------------------------------------------------------------

QStringList listaDeColunas(const QStringList& atual, bool extendido) {
  QStringList lista = atual;
  if (extendido) {
    while (lista.size() < 21) lista << QString::number(10 + lista.size());
  } else {
    while (lista.size() > 11) lista.removeLast();
  }
  return lista;
}

// ---- The picker's answers -------------------------------------------------------------------

RespostaSeletor leResposta(const QString& texto) {
  RespostaSeletor r;
  r.caminho = seletor::arquivoDaResposta(texto);
  r.numero = seletor::codigoDaResposta(texto);
  QString nome = r.caminho;
  nome = nome.mid(std::max(nome.lastIndexOf(QLatin1Char('\\')), nome.lastIndexOf(QLatin1Char('/'))) + 1);
  nome = nome.mid(nome.lastIndexOf(QLatin1Char(':')) + 1);
  r.nome = nome.section(QLatin1Char('.'), 0, 0);
  return r;
}

std::optional<AulaAnexada> leAulaAnexada(const QString& texto) {
  const qsizetype tab = texto.indexOf(QLatin1Char('\t'));
  if (texto.isEmpty() || tab < 0) return std::nullopt;
  const QString codigo = texto.mid(tab + 1);
  const qint64 numero = numeroInicial(codigo);
  if (numero <= 0) return std::nullopt;
  return AulaAnexada{texto.left(tab), codigo, static_cast<qint32>(numero)};
}

bool fundoAceito(const RespostaSeletor& r, const QString& texto) {
  return !texto.isEmpty() && !r.caminho.isEmpty() &&
         !r.caminho.right(3).toUpper().endsWith(QLatin1String("WAV"));
}

// ---- Harvest ----------------------------------------------------------------------------

QString PalavraGrade::texto() const {
  return Palavra + QLatin1Char('$') + QString::number(Inicio) + QLatin1Char('$') + QString::number(Direcao);
}

std::vector<PalavraGrade> colhePalavras(const ModeloCelulas& celulas) {
  const Geometria& g = celulas.geometria();
  const int linhas = g.Linhas(), colunas = g.Colunas();
  std::vector<PalavraGrade> palavras;
  if (linhas < 1 || colunas < 1 || g.Celulas() > MaxCelulas) return palavras;
  std::vector<char> marcas(static_cast<size_t>(g.Celulas()) + 1, 0);
  std::vector<QString> esperado(marcas.size());
  for (int k = 1; k <= celulas.maiorCriada() && k < static_cast<int>(esperado.size()); ++k)
    if (celulas.existe(k)) esperado[size_t(k)] = celulas.celula(k).esperado;

  auto texto = [&](int k) { return celulas.existe(k) ? celulas.celula(k).texto : QString(); };
  auto letra = [&](int k) { return celulas.ehDada(k) ? QLatin1Char('!') + texto(k) : texto(k); };
  auto corta = [&](int k) { esperado[size_t(k)] = letraEsperada(esperado[size_t(k)]); };

  // Monta_Palavras: the word that starts at cell `celula`, row lin, column col.
  auto monta = [&](int celula, int col, int lin) {
    QString palavra = letra(celula);
    const int codigo = direcaoDe(esperado[size_t(celula)]);
    corta(celula);
    int dir = 0;
    // A letter typed down never starts an across word.
    for (int j = col; j < colunas && codigo != 1; ++j) {
      const int n = g.Raster(lin, j + 1);
      if (texto(n).isEmpty()) break;
      palavra += letra(n);
      marcas[size_t(n)] = 1;
      dir = 2;
      corta(n);
    }
    if (dir == 0) {
      for (int i = lin; i < linhas; ++i) {
        const int n = g.Raster(i + 1, col);
        if (texto(n).isEmpty()) break;
        palavra += letra(n);
        marcas[size_t(n)] = 1;
        dir = 1;
        corta(n);
      }
    }
    palavra.replace(QLatin1Char('$'), QLatin1Char('^'));
    palavras.push_back(PalavraGrade{palavra, dir == 0 ? 2 : dir, celula});
  };

  for (int r = 1; r <= linhas; ++r) {
    for (int c = 1; c <= colunas; ++c) {
      const int k = g.Raster(r, c);
      if (texto(k).isEmpty() || marcas[size_t(k)] != 0) continue;
      marcas[size_t(k)] = 1;
      monta(k, c, r);
    }
  }
  return palavras;
}

// ---- What the lesson cannot carry -------------------------------------------------------

const QStringList& marcasDaGrade() {
  static const QStringList marcas = {QStringLiteral("!"), QStringLiteral("^"), QStringLiteral("%")};
  return marcas;
}

QString campoRecusado(const ModeloCelulas& celulas, const TelaMontagem& tela, const QString& aulaAnexada) {
  using lesson::Marcas_Recusadas;
  using lesson::Mensagem_Marcas_Recusadas;
  for (int k = 1; k <= celulas.maiorCriada(); ++k) {
    if (!celulas.existe(k)) continue;
    const QStringList m = Marcas_Recusadas(celulas.celula(k).texto, marcasDaGrade());
    if (!m.isEmpty()) return Mensagem_Marcas_Recusadas(QStringLiteral("Letra da célula %1").arg(k), m);
  }
  for (const PalavraGrade& p : tela.palavras) {
    const QStringList m = Marcas_Recusadas(p.texto());
    if (!m.isEmpty())
      return Mensagem_Marcas_Recusadas(QStringLiteral("Palavra da célula %1").arg(p.Inicio), m);
  }
  for (size_t k = 1; k < tela.figuras.size(); ++k) {
    const FiguraGrade& f = tela.figuras[k];
    if (const QStringList m = Marcas_Recusadas(f.Nome); !m.isEmpty())
      return Mensagem_Marcas_Recusadas(QStringLiteral("Figura %1").arg(k), m);
    if (const QStringList m = Marcas_Recusadas(f.Som); !m.isEmpty())
      return Mensagem_Marcas_Recusadas(QStringLiteral("Som da figura %1").arg(k), m);
  }
  if (const QStringList m = Marcas_Recusadas(tela.cabecalho.fundo); !m.isEmpty())
    return Mensagem_Marcas_Recusadas(QStringLiteral("Figura de Fundo"), m);
  if (const QStringList m = Marcas_Recusadas(aulaAnexada, {}, lesson::TipoCampo::ModoOuOpcao); !m.isEmpty())
    return Mensagem_Marcas_Recusadas(QStringLiteral("Executa Aula"), m);
  return QString();
}

// ---- The lesson ---------------------------------------------------------------------------

void AcertaVetAula(const lesson::PieceTable& pecas, lesson::PieceTable& copia) {
  if (!pecas.isDimensioned()) return;
  for (int i = 1; i <= pecas.ubound(1); ++i) {
    for (int j = 1; j <= pecas.ubound(2); ++j) {
      if (!copia.contains(i, j)) return;
      if (pecas.contains(i, j)) copia(i, j) = pecas(i, j);
    }
  }
}

void Monta_Lista(const TelaMontagem& tela, lesson::Aula& aula, lesson::PieceTable& copia) {
  // Modes: one record per entry, in list order.
  const int atividade = static_cast<int>(numeroInicial(tela.atividade));
  aula.Modos.clear();
  if (!tela.modos.isEmpty()) {
    aula.Modos.redim(static_cast<int>(tela.modos.size()));
    for (int k = 1; k <= tela.modos.size(); ++k) aula.Modos(k) = modoDaEntrada(tela.modos[k - 1], atividade);
  }

  // Figures: the ones not removed, in their order.
  std::vector<FiguraGrade> figuras;
  for (size_t k = 1; k < tela.figuras.size(); ++k)
    if (!tela.figuras[k].Nome.isEmpty()) figuras.push_back(tela.figuras[k]);
  const int W = static_cast<int>(tela.palavras.size());
  const int F = static_cast<int>(figuras.size());
  const int N = std::max(W, F);

  const bool temTabela = !aula.Estrutura_Vazia(lesson::EstruturaPecas);
  const int R = temTabela ? aula.Pecas.ubound(1) : 0;
  const int C = temTabela ? aula.Pecas.ubound(2) : 0;
  if (temTabela) {
    for (int i = W + 1; i <= R; ++i)
      if (aula.Pecas.contains(i, 1)) aula.Pecas(i, 1).Texto.clear();
    for (int i = std::max(F, 1) + 1; i <= R; ++i) {
      if (!aula.Pecas.contains(i, 1)) continue;
      lesson::SubPeca& p = aula.Pecas(i, 1);
      p.Texto.clear();
      p.Figura.clear();
      p.Som.clear();
      p.Contorno.clear();
      p.CodFigura = 0;
      p.CodSom = 0;
    }
  }

  if (!temTabela) {
    copia.redim(1, N + 1, 1, 1);
  } else if (N + 1 > R) {
    copia.redim(1, N + 1, 1, 1);
    AcertaVetAula(aula.Pecas, copia);
  } else {
    copia.redim(1, R, 1, std::max(C, 1));
    AcertaVetAula(aula.Pecas, copia);
    for (int i = N + 1; i <= R && N + 1 < R; ++i) copia(i, 1).Texto.clear();
  }

  lesson::SubPeca& cabeca = copia(1, 1);
  const Cabecalho& cab = tela.cabecalho;
  cabeca.Figura = cab.fundo;
  cabeca.CodFigura = static_cast<qint32>(numeroInicial(cab.codFundo));
  cabeca.Texto = cab.linhas + QLatin1Char('/') + cab.colunas;
  cabeca.Valor = cab.tipo;

  for (int i = 1; i <= N; ++i) {
    lesson::SubPeca& p = copia(i + 1, 1);
    if (i <= W) p.Texto = tela.palavras[size_t(i - 1)].texto();
    if (i <= F) {
      const FiguraGrade& f = figuras[size_t(i - 1)];
      p.Figura = f.Nome;
      p.CodFigura = f.CodFigura;
      p.Som = f.Som;
      p.CodSom = f.CodSom;
      // The stored outline has no leading blank (a negative first number keeps its sign).
      p.Contorno = f.Retangulo.startsWith(QLatin1Char(' ')) ? f.Retangulo.mid(1) : f.Retangulo;
      p.Nova = false;
    }
  }
  aula.Pecas = copia;
}

}  // namespace tavelo::player::grade
