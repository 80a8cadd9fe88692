// What the login forms accept, with the exact messages they show.
import { z } from "zod";

const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const PHONE_PATTERN = /^[+]?[(]?[0-9]{3}[)]?[-\s.]?[0-9]{3}[-\s.]?[0-9]{4,6}$/;

/** Blanks inside a phone number are allowed: the test ignores all white space. */
export function isPhoneIdentifier(value: string): boolean {
  return PHONE_PATTERN.test(value.replace(/\s/g, ""));
}

export const identifierSchema = z.object({
  identifier: z
    .string()
    .min(1, "Email or phone number is required")
    .refine(
      (value) => value === "" || EMAIL_PATTERN.test(value) || isPhoneIdentifier(value),
      "Please enter a valid email address or phone number",
    ),
});
export type IdentifierInput = z.infer<typeof identifierSchema>;

export const passwordSchema = z.object({
  password: z.string().min(1, "Password is required"),
});
export type PasswordInput = z.infer<typeof passwordSchema>;

export const otpSchema = z.object({
  otp: z
    .string()
    .length(6, "OTP must be 6 digits")
    .regex(/^[0-9]*$/, "OTP must contain only numbers"),
});
export type OtpInput = z.infer<typeof otpSchema>;

/** A submit handler's answer: the message to show on the submitted field, if any. */
export type FieldMessage = string | undefined;
