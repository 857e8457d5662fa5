#pragma once
// The message codes that the programs exchange and the window captions by which
// they find one another. Every payload is a Windows-1252 text on the wire.
#include <QString>
#include <QtGlobal>

namespace tavelo {

// Message codes (the code of a frame). Codes below MSG_EXECUTA_AULA are window
// commands (window_registry.h), handled by the transport and never by a dispatcher.
enum CodMensagem : quint32 {
  MSG_EXECUTA_AULA = 2059,
  MSG_TEXTO_AULA = 2060,
  MSG_EXECUTA_ROTEIRO = 2061,
  MSG_FECHA = 2062,
  MSG_PROXIMA = 2069,
  MSG_ANTERIOR = 2070,
  MSG_ENCERRA = 2071,
  MSG_LISTA_DISCIPLINAS = 2089,
  MSG_LISTA_PROJETOS = 2090,
  MSG_LISTA_TOPICOS = 2091,
  MSG_LISTA_TEMAS = 2092,
  MSG_LISTA_NIVEIS = 2093,
  MSG_LISTA_DISC_ROTEIRO = 2094,
  MSG_LISTA_ROTEIROS = 2095,
  MSG_SELECIONA_ROTEIROS = 2096,
  MSG_AULAS_ROTEIRO = 2097,
  MSG_ALUNO = 2109,
  MSG_CLASSE = 2110,
  // From a lesson program: its answers so far. From a hub to the player, with
  // an empty text: the hub's pupil or class changes; the player reports what
  // it has not reported yet, and the lesson it shows goes on as the new
  // pupil's, with an empty reward row.
  MSG_HISTORICO = 2111,
  MSG_HISTORICO_ZUDUDO = 2112,
  MSG_LISTA_CURSOS = 2113,
  MSG_ROTEIROS_SELECIONADOS = 2114,
  MSG_NOMES_DISCIPLINAS = 2115,
  MSG_ROTEIROS_DISCIPLINA = 2116,
  MSG_MANUAIS_JOGOS = 2118,
  MSG_GRAVA_AULA = 2119,
  MSG_PEDE_AULA = 2120,
  MSG_ESCOLHA = 2121,
  MSG_ESTADO_ROTEIRO = 2122,
  MSG_DADOS_JOGO = 2123,
  MSG_EDITA_LIVRO = 2124,
  // Player -> the hub that sent its last lesson (2060), an empty text: that
  // lesson was not taken (the author kept his edited authoring screen, or its
  // save was not stored), and the player goes on with the lesson it shows;
  // the hub's walk goes on from there. Our own addition to the wire.
  MSG_AULA_NAO_TOMADA = 2125,
  MSG_ARQ_MARCAS = 2129,
};

// The lowest and highest code of the message range.
inline constexpr quint32 MSG_PRIMEIRA = 2059;
inline constexpr quint32 MSG_ULTIMA = 2129;

// The script manager answers every request of the lesson runner that has a
// reply, once and in order; one whose rows it could not read (or a selection
// it could not make) is answered with this text alone, which no list holds.
inline const QString RespostaSemLeitura = QStringLiteral("\t");
// A performance sheet's reply (MSG_ROTEIROS_DISCIPLINA) goes in parts and ends
// with an empty text; one whose runs could not be read is RespostaSemLeitura alone.
inline const QString& FimPlanilhaSemLeitura = RespostaSemLeitura;

// Whether the script manager answers a selection of scripts
// (MSG_SELECIONA_ROTEIROS, an argument, TAB and a verb) with
// MSG_ROTEIROS_SELECIONADOS: for the verb "Click", and for a verb holding
// "Manu" without "BOTAO". The answer of one it could not make is
// RespostaSemLeitura.
inline bool selecaoRespondida(const QString& verbo) {
  return verbo == QLatin1String("Click") ||
         (verbo.contains(QLatin1String("Manu")) && !verbo.contains(QLatin1String("BOTAO")));
}

// The longest text a message can carry, in characters (one byte each on the wire).
inline constexpr int MaxTextoMensagem = 204799;

// Captions by which the programs are found (mode 2: whole caption, mode 0: prefix).
namespace caption {
inline const QString ScriptManager = QStringLiteral("Gerenciador de Roteiros do Tavelo");  // mode 2
inline const QString BlockRunnerPrefix = QStringLiteral("Série: ");                        // mode 0
inline const QString LessonRunnerPrefix = QStringLiteral("Tavelo |");                      // mode 0
inline const QString Player = QStringLiteral("Ruvo - Tavelo");
inline const QString DrawingEditor = QStringLiteral("Editor de Desenhos - Tavelo");
inline const QString BookViewer = QStringLiteral("Vudero - Tavelo");
inline const QString Calculator = QStringLiteral("Calculadora - Tavelo");
inline const QString Worksheet = QStringLiteral("Planilha - Tavelo");
inline const QString StoryBoard = QStringLiteral("Histórias - Tavelo");
inline const QString LessonEditor = QStringLiteral("Editor de Aulas - Tavelo");
}  // namespace caption

// The box that the lesson programs show when neither hub window exists.
inline const QString MsgProblemaComunicacao =
    QStringLiteral("Problemas na comunicação com os programas do TAVELO");
inline const QString TituloGanchos = QStringLiteral("Ganchos do Windows");

}  // namespace tavelo
