package com.tolmira.platform;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The little JSON the SDK stand-in needs: reading the purchase orders the native core sends
 * (objects, arrays, texts, numbers, true, false, null) and quoting texts for the records it sends
 * back. Objects read as LinkedHashMap, arrays as ArrayList, numbers as Double. A text that is not
 * JSON gives null from parse; nothing throws out of this class.
 */
final class MiniJson {
    private final String text;
    private int pos;

    private MiniJson(String text) {
        this.text = text;
    }

    /** The value of a whole JSON text, or null when it does not parse. */
    static Object parse(String text) {
        if (text == null) return null;
        try {
            MiniJson reader = new MiniJson(text);
            Object value = reader.value();
            reader.skipSpace();
            return reader.pos == text.length() ? value : null;
        } catch (RuntimeException e) {
            return null;
        }
    }

    /** The text as a JSON string literal, quotes included. */
    static String quote(String value) {
        StringBuilder out = new StringBuilder("\"");
        for (int i = 0; i < value.length(); i++) {
            char c = value.charAt(i);
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
                    else out.append(c);
            }
        }
        return out.append('"').toString();
    }

    private void skipSpace() {
        while (pos < text.length() && Character.isWhitespace(text.charAt(pos))) pos++;
    }

    private char peek() {
        skipSpace();
        if (pos >= text.length()) throw new IllegalArgumentException("end of text");
        return text.charAt(pos);
    }

    private void expect(char c) {
        if (peek() != c) throw new IllegalArgumentException("expected " + c);
        pos++;
    }

    private Object value() {
        char c = peek();
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') return string();
        if (text.startsWith("true", pos)) { pos += 4; return Boolean.TRUE; }
        if (text.startsWith("false", pos)) { pos += 5; return Boolean.FALSE; }
        if (text.startsWith("null", pos)) { pos += 4; return null; }
        return number();
    }

    private Map<String, Object> object() {
        expect('{');
        Map<String, Object> members = new LinkedHashMap<>();
        if (peek() == '}') { pos++; return members; }
        while (true) {
            String key = string();
            expect(':');
            members.put(key, value());
            if (peek() == ',') { pos++; continue; }
            expect('}');
            return members;
        }
    }

    private List<Object> array() {
        expect('[');
        List<Object> items = new ArrayList<>();
        if (peek() == ']') { pos++; return items; }
        while (true) {
            items.add(value());
            if (peek() == ',') { pos++; continue; }
            expect(']');
            return items;
        }
    }

    private String string() {
        expect('"');
        StringBuilder out = new StringBuilder();
        while (true) {
            char c = text.charAt(pos++);
            if (c == '"') return out.toString();
            if (c != '\\') { out.append(c); continue; }
            char e = text.charAt(pos++);
            switch (e) {
                case 'n': out.append('\n'); break;
                case 'r': out.append('\r'); break;
                case 't': out.append('\t'); break;
                case 'b': out.append('\b'); break;
                case 'f': out.append('\f'); break;
                case 'u': out.append((char) Integer.parseInt(text.substring(pos, pos + 4), 16)); pos += 4; break;
                default: out.append(e);
            }
        }
    }

    private Double number() {
        int start = pos;
        while (pos < text.length() && "+-0123456789.eE".indexOf(text.charAt(pos)) >= 0) pos++;
        if (start == pos) throw new IllegalArgumentException("not a value");
        return Double.valueOf(text.substring(start, pos));
    }
}
