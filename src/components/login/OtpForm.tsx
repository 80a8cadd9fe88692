// The one-time password log-in. The code field stays disabled until a code
// has been sent; resending waits for the countdown (`resendIn` seconds).
// `onVerify` may answer with a message for the code field.
import { zodResolver } from "@hookform/resolvers/zod";
import { useForm } from "react-hook-form";
import { ErrorLine, FieldMessageLine, IdentifierDisplay, SubmitButton } from "./LoginFormParts";
import {
  isPhoneIdentifier,
  otpSchema,
  type FieldMessage,
  type OtpInput,
} from "../../domain/login/loginFormRules";

export function OtpForm({
  identifier,
  busy,
  error,
  sent,
  resendIn,
  onChangeIdentifier,
  onResend,
  onVerify,
  onUsePassword,
}: {
  identifier: string;
  busy: boolean;
  error: string;
  sent: boolean;
  resendIn: number;
  onChangeIdentifier: () => void;
  onResend: () => void;
  onVerify: (code: string) => Promise<FieldMessage>;
  onUsePassword: () => void;
}) {
  const {
    register,
    handleSubmit,
    setError,
    formState: { errors, isValid },
  } = useForm<OtpInput>({
    resolver: zodResolver(otpSchema),
    mode: "onChange",
    defaultValues: { otp: "" },
  });

  const submit = handleSubmit(async ({ otp }) => {
    const message = await onVerify(otp);
    if (message) setError("otp", { type: "server", message });
  });

  const message = errors.otp?.message;
  const target = isPhoneIdentifier(identifier) ? "your phone" : "your email";
  return (
    <form className="login-form" onSubmit={submit} noValidate>
      <fieldset className="login-form__fields" disabled={busy}>
        <IdentifierDisplay identifier={identifier} onChange={onChangeIdentifier} />
        <p className="login-otp__note">
          {sent ? `Code sent to ${identifier}` : `We'll send a code to ${target}`}
        </p>
        <div className="login-field">
          <input
            className="login-input login-input--code"
            type="text"
            inputMode="numeric"
            autoComplete="one-time-code"
            aria-label="One-time password"
            placeholder="Enter 6-digit code"
            maxLength={6}
            disabled={!sent}
            aria-invalid={message ? true : undefined}
            aria-describedby={message ? "login-otp-message" : undefined}
            {...register("otp")}
          />
          <FieldMessageLine id="login-otp-message" text={message} />
        </div>
        {sent && (
          <div className="login-otp__resend">
            {resendIn > 0 ? (
              <span>{`Resend code in ${resendIn}s`}</span>
            ) : (
              <button type="button" className="login-link" onClick={onResend}>
                Resend code
              </button>
            )}
          </div>
        )}
        <ErrorLine text={error} />
        <SubmitButton label="Verify & Sign In" busy={busy} disabled={busy || !isValid || !sent} />
        <button
          type="button"
          className="login-button login-button--secondary"
          onClick={onUsePassword}
        >
          ← Login via Password
        </button>
      </fieldset>
    </form>
  );
}
