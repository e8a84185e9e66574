/*
 * Checks SendEmail from the far end of the connection: by what a server received and by the bool
 * that comes back. The Mailing tests each start their own MailRelay, send a ready-made mail that a
 * test may alter first, and compare what received() returns. The last test puts a hand-written
 * QTcpServer in the relay's place, because it needs replies of several lines and a refusal after
 * the message text, which the relay's script does not give.
 */
#include "shell/mail.h"
#include "shell/mail_relay.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gmock/gmock.h>

namespace velkor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::MailRelay;
using ::testing::Not;

std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

class Mailing : public ::testing::Test {
protected:
    [[nodiscard]] bool send(const Mail& mail) { return SendEmail({"127.0.0.1", relay.port()}, mail); }

    MailRelay relay;
    // The body has a lone dot and a line that begins with a dot. SMTP ends a message at a lone
    // dot, so a client that sent this text as it stands would lose all after "First line".
    Mail mail{.recipient = "support@maker.example",
              .sender = "Ashby_Town@offices.example",
              .subject = "Error Report for Ashby Town",
              .body = "First line\r\n.\r\n.hidden\r\nLast line"};
};

TEST_F(Mailing, TheRelayReceivesTheWholeMail)
{
    ASSERT_TRUE(send(mail));
    const auto received = relay.received();
    ASSERT_EQ(received.size(), 1U);
    const MailRelay::Received& got = received.front();
    EXPECT_EQ(got.helo, "127.0.0.1"); // the relay's name, not the workstation's
    EXPECT_EQ(got.sender, "Ashby_Town@offices.example");
    EXPECT_THAT(got.recipients, ElementsAre("support@maker.example"));
    // The dots must arrive as written, neither doubled nor dropped, and the last line gains the
    // line break that the body itself lacks.
    EXPECT_EQ(text(got.content), "From: Ashby_Town@offices.example\r\nTo: support@maker.example\r\n"
                                 "Subject: Error Report for Ashby Town\r\n\r\n"
                                 "First line\r\n.\r\n.hidden\r\nLast line\r\n");
}

TEST_F(Mailing, ARefusedMailIsReportedAsNotSent)
{
    mail.recipient = "refused@maker.example";
    EXPECT_FALSE(send(mail));
    EXPECT_TRUE(relay.received().empty());
}

TEST_F(Mailing, LineBreaksInNamesAddNoHeaderAndNoCommand)
{
    // Passed on as it is, the line break would turn the rest into a Bcc header. The two blanks
    // expected below stand for the CR and the LF.
    mail.subject = "Error Report for Ashby\r\nBcc: someone@else.example";
    ASSERT_TRUE(send(mail));
    mail.subject = "second";
    // Passed on as it is, this sender would close the MAIL command early and slip in a RCPT
    // command for a second recipient.
    mail.sender = "Ashby@offices.example>\r\nRCPT TO:<someone@else.example";
    EXPECT_FALSE(send(mail)); // the relay refuses the address that stays on one line

    const auto received = relay.received();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_THAT(received.front().recipients, ElementsAre("support@maker.example"));
    EXPECT_THAT(text(received.front().content), Not(HasSubstr("\r\nBcc:")));
    EXPECT_THAT(text(received.front().content),
                HasSubstr("\r\nSubject: Error Report for Ashby  Bcc: someone@else.example\r\n\r\n"));
}

TEST_F(Mailing, WhatCannotBeSentIsNotSent)
{
    EXPECT_FALSE(send({.recipient = "support@maker.example", .sender = "a@b.example"})); // neither subject nor body
    EXPECT_TRUE(send({.recipient = "support@maker.example", .sender = "a@b.example", .body = "only a body"}));
    EXPECT_FALSE(send({.sender = "a@b.example", .subject = "s"}));
    EXPECT_FALSE(send({.recipient = "support@maker.example", .subject = "s"}));
    EXPECT_FALSE(SendEmail({"", relay.port()}, mail));
    EXPECT_FALSE(SendEmail({"127.0.0.1", MailRelay::freePort()}, mail)); // nobody listens
    EXPECT_FALSE(SendEmail({"no-such-relay.invalid", relay.port()}, mail));
    // The one mail is the one with a body and no subject; the refused calls left nothing at the
    // relay.
    EXPECT_EQ(relay.received().size(), 1U);
}

/// A relay that answers in several lines, as RFC 5321 allows, and refuses the message itself at the end.
TEST(MailReplies, AReplyEndsWithItsLastLineAndItsCodeIsJudged)
{
    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost));
    QByteArray heard;
    QThread speaker;
    // The lambdas are connected without a context object, so they run directly in the thread that
    // emits the signal. That is the speaker thread once the server has been moved to it.
    QObject::connect(&relay, &QTcpServer::newConnection, [&] {
        QTcpSocket* client = relay.nextPendingConnection();
        client->write("220-relay.example welcomes you\r\n220-with a long greeting\r\n220 ready\r\n");
        QObject::connect(client, &QTcpSocket::readyRead, [&, client] {
            // One readyRead may bring several lines or part of one. The loop takes the whole lines
            // and leaves a part for the next signal.
            while (client->canReadLine()) {
                const QByteArray line = client->readLine();
                heard += line;
                if (line.startsWith("HELO") || line.startsWith("MAIL") || line.startsWith("RCPT"))
                    client->write("250-fine\r\n250 OK\r\n");
                else if (line.startsWith("DATA"))
                    client->write("354 go ahead\r\n");
                else if (line == ".\r\n")
                    client->write("554 5.7.1 message refused\r\n");
            }
        });
    });
    // The client blocks its thread, so the relay answers from the test's event loop on another one.
    relay.moveToThread(&speaker);
    speaker.start();
    const bool sent = SendEmail({"127.0.0.1", relay.serverPort()},
                                {.recipient = "support@maker.example", .sender = "a@b.example", .body = "x"});
    // The speaker thread appends to heard without a lock, so the thread has to be finished before
    // the test reads it.
    speaker.quit();
    speaker.wait();
    // Each command before it was accepted, so the 554 that follows the closing dot is what must
    // turn the result to false.
    EXPECT_FALSE(sent);
    EXPECT_THAT(text(heard), HasSubstr("RCPT TO:<support@maker.example>\r\nDATA\r\n"));
    EXPECT_THAT(text(heard), HasSubstr("\r\n\r\nx\r\n.\r\n")); // in step with the replies up to the end
    EXPECT_THAT(text(heard), Not(HasSubstr("QUIT")));
}

} // namespace
} // namespace velkor
