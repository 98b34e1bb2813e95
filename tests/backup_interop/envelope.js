#!/usr/bin/env node
// An independent reader and writer of Lumarest backup envelopes (.encjson),
// using only Node's built-in crypto, to check that the C++ program's files
// follow the documented format and that it reads files made elsewhere.
//
//   node envelope.js decrypt FILE   prints the decrypted payload text exactly
//   node envelope.js encrypt FILE   encrypts the payload JSON read on stdin into FILE
//
// The password comes from LUMAREST_BACKUP_PASSWORD. Exit status: 0 done,
// 2 not a Lumarest envelope, 3 wrong password or altered file, 1 other errors.
'use strict';

const crypto = require('crypto');
const fs = require('fs');

const MAGIC = 'CorvaluneBackupV1';
const ITERATIONS = 100000;

function deriveKey(password, salt, iterations) {
  return crypto.pbkdf2Sync(Buffer.from(password, 'utf8'), salt, iterations, 32, 'sha256');
}

function sha256Hex(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

function decrypt(text, password) {
  const envelope = JSON.parse(text);
  if (envelope.magic !== MAGIC) {
    console.error('magic mismatch');
    process.exit(2);
  }
  const { salt, iv, auth_tag: authTag, iterations } = envelope.encryption;
  const key = deriveKey(password, Buffer.from(salt, 'base64'), iterations);
  const decipher = crypto.createDecipheriv('aes-256-gcm', key, Buffer.from(iv, 'base64'), { authTagLength: 16 });
  decipher.setAuthTag(Buffer.from(authTag, 'base64'));
  let plaintext;
  try {
    plaintext = Buffer.concat([decipher.update(Buffer.from(envelope.payload, 'base64')), decipher.final()]);
  } catch (error) {
    console.error('authentication failed');
    process.exit(3);
  }
  if (envelope.checksum.replace('sha256:', '') !== sha256Hex(plaintext)) {
    console.error('checksum mismatch');
    process.exit(3);
  }
  return plaintext;
}

function encrypt(payloadText, password) {
  const plaintext = Buffer.from(JSON.stringify(JSON.parse(payloadText)), 'utf8');
  const salt = crypto.randomBytes(16);
  const iv = crypto.randomBytes(12);
  const key = deriveKey(password, salt, ITERATIONS);
  const cipher = crypto.createCipheriv('aes-256-gcm', key, iv, { authTagLength: 16 });
  const ciphertext = Buffer.concat([cipher.update(plaintext), cipher.final()]);
  return JSON.stringify({
    magic: MAGIC,
    version: '1.0.0',
    created_at: new Date().toISOString(),
    schema_version: 4,
    encryption: {
      algorithm: 'AES-256-GCM',
      kdf: 'PBKDF2',
      iterations: ITERATIONS,
      salt: salt.toString('base64'),
      iv: iv.toString('base64'),
      auth_tag: cipher.getAuthTag().toString('base64'),
    },
    payload: ciphertext.toString('base64'),
    checksum: 'sha256:' + sha256Hex(plaintext),
  });
}

const [command, file] = process.argv.slice(2);
const password = process.env.LUMAREST_BACKUP_PASSWORD;
if (!file || password === undefined || (command !== 'decrypt' && command !== 'encrypt')) {
  console.error('usage: LUMAREST_BACKUP_PASSWORD=… node envelope.js decrypt|encrypt FILE');
  process.exit(1);
}
if (command === 'decrypt') {
  process.stdout.write(decrypt(fs.readFileSync(file, 'utf8'), password));
} else {
  fs.writeFileSync(file, encrypt(fs.readFileSync(0, 'utf8'), password));
}
